#pragma once
// Messages and named message lists. A Message is one translated text with
// the head expression and stance that go with it; a MessageList hands its
// messages out in turn (to a SAY task that names it), and a failure-aware
// list stays silent until the player has failed enough item combinations.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/registry.h"

class Engine;
namespace platform {
class RandomSource;
}

class Message {
public:
    // The Spanish text; the translations follow with AddMessage. The text of
    // the language at languageIndex (1 = Spanish) becomes the shown text.
    explicit Message(std::string text, std::string expression = "Normal", std::string position = "Front",
                     int languageIndex = 1);

    int Index = 0;
    std::string Text;             // in the current language
    List1<std::string> Messages;  // per language, in the language table's order
    std::string Expresion;        // head expression that goes with the text
    std::string Position;         // stance that goes with the text
    int nMessages() const { return Messages.count(); }

    // The next language's text.
    void AddMessage(std::string text);

private:
    int curLanguageIndex = 1;
};

class MessageList {
public:
    explicit MessageList(std::string name, int languageIndex = 1);

    int Index = 0;
    std::string Name;
    int Number = 0;             // the index of the next message
    bool FailureAware = false;  // silent until enough failed combinations
    std::string HintListName;   // the list used once one failed pair is repeated; "" none
    std::vector<std::unique_ptr<Message>> MessageEntries;  // 0-based
    int nEntries() const { return int(MessageEntries.size()); }

    Message* CreateMessage(std::string text, std::string expression = "Normal", std::string position = "Front");
    void PickRandom(platform::RandomSource& random);
    void PickNext();
    // The message to say now (see the counter rules in messages.cpp); the
    // engine's blank message when there is nothing to say.
    Message* GetMessage(Engine& engine);

private:
    Message* getMessage(Engine& engine, std::vector<const MessageList*>& chain);
    int curLanguageIndex = 1;
};
