// A screen reader in the test process: turns accessibility on the way the
// platform does when one starts, and records what one object sends.
#pragma once

#include <QAccessible>
#include <functional>
#include <vector>

// Turning accessibility on is the platform's business: a screen reader asks
// for it over D-Bus. Tests do it the way the platform does.
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace corvane {

struct SentEvent {
    QAccessible::Event type = QAccessible::InvalidEvent;
    int child = -1;
    // For TableModelChanged.
    QAccessibleTableModelChangeEvent::ModelChangeType change = QAccessibleTableModelChangeEvent::ModelReset;
    int firstRow = -1;
    int lastRow = -1;
    // For StateChanged.
    QAccessible::State changedStates;
};

// Turns accessibility on, as the platform does when a screen reader starts,
// and records what one object sends until it is destroyed.
class ListeningScreenReader {
public:
    explicit ListeningScreenReader(const QObject* source) : source_(source) {
        current = this;
        QAccessible::installUpdateHandler(record);
        platformAccessibility()->setActive(true);
    }
    ~ListeningScreenReader() {
        platformAccessibility()->setActive(false);
        QAccessible::installUpdateHandler(nullptr);
        current = nullptr;
    }

    std::vector<SentEvent> events;
    // Called with each event of the source while it is being sent.
    std::function<void(QAccessibleEvent*)> onEvent;

    std::vector<SentEvent> ofType(QAccessible::Event type) const {
        std::vector<SentEvent> found;
        for (const SentEvent& event : events) {
            if (event.type == type) found.push_back(event);
        }
        return found;
    }

private:
    static QPlatformAccessibility* platformAccessibility() {
        return QGuiApplicationPrivate::platformIntegration()->accessibility();
    }

    static void record(QAccessibleEvent* event) {
        if (!current || event->object() != current->source_) return;
        SentEvent sent;
        sent.type = event->type();
        sent.child = event->child();
        if (event->type() == QAccessible::TableModelChanged) {
            const auto* change = static_cast<QAccessibleTableModelChangeEvent*>(event);
            sent.change = change->modelChangeType();
            sent.firstRow = change->firstRow();
            sent.lastRow = change->lastRow();
        }
        if (event->type() == QAccessible::StateChanged) {
            sent.changedStates = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
        }
        current->events.push_back(sent);
        if (current->onEvent) current->onEvent(event);
    }

    static inline ListeningScreenReader* current = nullptr;
    const QObject* source_;
};

}  // namespace corvane
