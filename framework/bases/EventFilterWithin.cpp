/*
 * Spreads a filter over a widget tree by watching for added children with a second filter.
 */
#include "EventFilterWithin.h"

#include <QChildEvent>
#include <QPointer>
#include <QWidget>

namespace {

// Follows the widgets added inside the window and puts the filter on each.
class EventFilterSpreader : public QObject
{
public:
    EventFilterSpreader(QWidget* window, QObject* filter) : QObject(window), m_filter(filter) { Cover(window); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded) {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child && child->isWidgetType())
                Cover(child);
        }
        return false;
    }

private:
    void Cover(QObject* object)
    {
        if (!m_filter)
            return;
        object->installEventFilter(m_filter);
        // Qt runs the filter installed last first, so this one sees ChildAdded before m_filter
        // does. Installing again on a covered widget only moves the filter, so events are not
        // handled twice.
        object->installEventFilter(this);
        for (QObject* child : object->children())
            if (child->isWidgetType())
                Cover(child);
    }

    // Becomes null once the filter is destroyed, and Cover then does nothing.
    QPointer<QObject> m_filter;
};

} // namespace

void InstallEventFilterWithin(QWidget* window, QObject* filter)
{
    // The window owns the spreader and deletes it.
    new EventFilterSpreader(window, filter);
}
