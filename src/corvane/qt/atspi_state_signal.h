// A state change told to AT-SPI clients (screen readers on Linux) directly.
// Qt's accessibility bridge turns a few states' changes into AT-SPI events
// (focused, checked, enabled, selected); of the others, such as expanded, a
// client hears nothing. This sends "object:state-changed:STATE" for an
// interface the way the bridge sends its own: on the bridge's connection to
// the accessibility bus, from the interface's object path.
#pragma once

#include <QAccessibleInterface>

namespace corvane {

// Does nothing while the bridge is not connected, or where Qt has no D-Bus.
void SendAtSpiStateChange(QAccessibleInterface& interface, const char* state, bool value);

}  // namespace corvane
