#include "corvane/qt/atspi_state_signal.h"

#if CORVANE_ATSPI_SIGNALS
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace corvane::atspi {

// An accessible object as AT-SPI names it: the bus name of its application
// and its object path, marshalled as the structure "(so)".
struct ObjectReference {
    QString service;
    QDBusObjectPath path;
};

QDBusArgument& operator<<(QDBusArgument& argument, const ObjectReference& reference) {
    argument.beginStructure();
    argument << reference.service << reference.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, ObjectReference& reference) {
    argument.beginStructure();
    argument >> reference.service >> reference.path;
    argument.endStructure();
    return argument;
}

}  // namespace corvane::atspi

Q_DECLARE_METATYPE(corvane::atspi::ObjectReference)

namespace corvane {

void SendAtSpiStateChange(QAccessibleInterface& interface, const char* state, bool value) {
    // The name Qt's bridge gives its connection to the accessibility bus.
    const QDBusConnection bus(QStringLiteral("a11y"));
    if (!bus.isConnected()) return;
    static const bool registered = (qDBusRegisterMetaType<atspi::ObjectReference>(), true);
    static_cast<void>(registered);
    // The path under which the bridge serves the interface.
    const QString path =
        QStringLiteral("/org/a11y/atspi/accessible/") + QString::number(QAccessible::uniqueId(&interface));
    const atspi::ObjectReference source{bus.baseService(), QDBusObjectPath(path)};
    const atspi::ObjectReference application{
        bus.baseService(), QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"))};
    QDBusMessage signal = QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"),
                                                     QStringLiteral("StateChanged"));
    // The arguments of an AT-SPI event: "siiv(so)".
    signal << QString::fromLatin1(state) << int{value} << 0
           << QVariant::fromValue(QDBusVariant(QVariant::fromValue(source)))
           << QVariant::fromValue(application);
    bus.send(signal);
}

}  // namespace corvane
#else
namespace corvane {

void SendAtSpiStateChange(QAccessibleInterface&, const char*, bool) {}

}  // namespace corvane
#endif
