// The game executable. Options are parsed by the application layer.
int main() { return 0; }
