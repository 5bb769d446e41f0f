#pragma once

#include <QObject>

#include <memory>

class QTimer;

namespace Diagram::Extension
{

class CManagerEditorQt;

// One editor timer: a QTimer whose timeouts reach the editor's timer entry with the timer's id.
class CManagerEditorQtTimerHandler : public QObject
{
    Q_OBJECT
public:
    CManagerEditorQtTimerHandler(int id, CManagerEditorQt* editor);
    ~CManagerEditorQtTimerHandler() override;

    QTimer* GetTimer() const { return m_timer.get(); }
    int GetId() const { return m_id; }

public Q_SLOTS:
    void OnTimer();

private:
    std::unique_ptr<QTimer> m_timer;
    int m_id;
    CManagerEditorQt* m_editor;
};

} // namespace Diagram::Extension
