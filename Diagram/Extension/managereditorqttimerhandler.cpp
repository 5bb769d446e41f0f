/*
 * Passes a QTimer's timeouts on to the editor together with a fixed id; construction only connects
 * the timer, and starting it is left to users of GetTimer().
 */
#include <Diagram/Extension/managereditorqttimerhandler.h>

#include <Diagram/Extension/managereditorqt.h>

#include <QTimer>

namespace Diagram::Extension
{

CManagerEditorQtTimerHandler::CManagerEditorQtTimerHandler(int id, CManagerEditorQt* editor)
    : m_timer(std::make_unique<QTimer>()), m_id(id), m_editor(editor)
{
    QObject::connect(m_timer.get(), &QTimer::timeout, this, &CManagerEditorQtTimerHandler::OnTimer);
}

CManagerEditorQtTimerHandler::~CManagerEditorQtTimerHandler()
{
    m_timer->stop();
}

void CManagerEditorQtTimerHandler::OnTimer()
{
    if (m_editor)
        m_editor->OnTimer(m_id);
}

} // namespace Diagram::Extension
