#pragma once
// Messages and named message lists.
#include <string>

class MessageList {
public:
    int Index = 0;
    std::string Name;
};

class Message {
public:
    int Index = 0;
    std::string Name;
};

