#pragma once
// The dialogue runner.
#include <string>

class Block;

class BlockAdmin {
public:
    int Index = 0;
    std::string Name;
    Block* curBlock = nullptr;  // the block now running; none between conversations
};
