// Messages and message lists, and the engine's registry of lists.
//
// A failure-aware list, while the engine consults the failure counter, gives
// the blank message until the player has failed FailLimit combinations in a
// row; once one failed pair is repeated more than RepeatLimit times it gives
// its hint list's message instead; otherwise its own, after which the
// failures are counted from zero again.
#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "platform/random_source.h"
#include "script/task.h"
#include "ui/message.h"
#include "ui/pool_counter.h"

Message::Message(std::string text, std::string expression, std::string position, int languageIndex)
    : Text(text), Expresion(std::move(expression)), Position(std::move(position)), curLanguageIndex(languageIndex)
{
    Messages.add(std::move(text));
}

void Message::AddMessage(std::string text)
{
    const int at = Messages.add(std::move(text));
    if (at == curLanguageIndex) Text = Messages[at];
}

MessageList::MessageList(std::string name, int languageIndex) : Name(std::move(name)), curLanguageIndex(languageIndex)
{
}

Message* MessageList::CreateMessage(std::string text, std::string expression, std::string position)
{
    auto message = std::make_unique<Message>(std::move(text), std::move(expression), std::move(position),
                                             curLanguageIndex);
    message->Index = nEntries();
    MessageEntries.push_back(std::move(message));
    return MessageEntries.back().get();
}

void MessageList::PickRandom(platform::RandomSource& random)
{
    Number = int(std::floor(random.next() * nEntries()));
}

void MessageList::PickNext()
{
    ++Number;
    if (Number >= nEntries()) Number = 0;
}

Message* MessageList::GetMessage(Engine& engine)
{
    std::vector<const MessageList*> chain;
    return getMessage(engine, chain);
}

Message* MessageList::getMessage(Engine& engine, std::vector<const MessageList*>& chain)
{
    chain.push_back(this);
    PoolCounter* counter = engine.PoolCounterRef;
    if (FailureAware && engine.PoolCounterEnabled && counter) {
        if (counter->FailCount < counter->FailLimit) return engine.BlankMessage;
        if (counter->RepeatCount > counter->RepeatLimit && !HintListName.empty()) {
            // A hint list that leads back into this chain would never end: it
            // is not followed, and this list answers itself.
            MessageList* hints = engine.FindMessageList(HintListName);
            if (hints && std::find(chain.begin(), chain.end(), hints) == chain.end())
                return hints->getMessage(engine, chain);
        }
    }
    if (MessageEntries.empty()) return engine.BlankMessage;
    if (Number < 0 || Number >= nEntries()) Number = 0;
    Message* message = MessageEntries[size_t(Number)].get();
    PickNext();
    if (FailureAware && counter) counter->FailCount = 0;
    return message;
}

MessageList* Engine::GetMessageList(std::string_view name)
{
    if (MessageList* list = FindMessageList(name)) return list;
    auto list = std::make_unique<MessageList>(std::string(name), curLanguageIndex);
    list->Index = int(MessageLists.size());
    MessageLists.push_back(std::move(list));
    return MessageLists.back().get();
}

MessageList* Engine::FindMessageList(std::string_view name) const
{
    for (const auto& list : MessageLists)
        if (list->Name == name) return list.get();
    return nullptr;
}

bool Engine::TakeListMessage(Task& task, std::string_view listName)
{
    MessageList* list = FindMessageList(listName);
    Message* message = list ? list->GetMessage(*this) : nullptr;
    if (!message) return false;
    task.Expresion = message->Expresion;
    task.Position = message->Position;
    task.SayText = message->Text;
    return true;
}
