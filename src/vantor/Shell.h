#pragma once
// What the program installs into the lower libraries before its display opens: the widget kit's builders,
// the shared screens, the update check's dialogs, the splash's hand-over to the start-up flow and the
// development overlay. The program's main and the start-to-cover benchmark both start this way.
namespace vt {

void installShell();

}  // namespace vt
