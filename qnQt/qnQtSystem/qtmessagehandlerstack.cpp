#include <qnQt/qnQtSystem/qtmessagehandlerstack.h>

#include <deque>

namespace Quenta {
namespace QtExt {

namespace {

std::deque<QtMessageHandler>& HandlerStack()
{
    static std::deque<QtMessageHandler> stack;
    return stack;
}

} // namespace

void PushQtMessageHandler(QtMessageHandler handler)
{
    HandlerStack().push_back(qInstallMessageHandler(handler));
}

void PushDefaultQtMessageHandler()
{
    PushQtMessageHandler(nullptr);
}

QtMessageHandler PopQtMessageHandler()
{
    std::deque<QtMessageHandler>& stack = HandlerStack();
    if (stack.empty())
        return nullptr;
    const QtMessageHandler previous = stack.back();
    stack.pop_back();
    return qInstallMessageHandler(previous);
}

} // namespace QtExt
} // namespace Quenta
