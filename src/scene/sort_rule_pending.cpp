// The sort rules of the depth sort fill these in.
#include "scene/depth_sort_rule.h"

void DepthSortRule::AddItem(std::string_view) {}
void DepthSortRule::Process() {}
