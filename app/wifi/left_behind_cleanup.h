#pragma once

#include "left_behind_record.h"
#include "wifi_windows_service.h"

#include <QList>

#include <QCoro/QCoroTask>

// Undoes what the joins of programs that died before their own clean-up left
// on the PC, as the record named in the options lists it: each profile
// document is deleted, the PC leaves the network only if it is still on it,
// and each profile is removed; then the entry goes. An entry whose netsh
// could not run stays for the next start. The clean-ups of one process run
// one after another, so a join that waits for one does not begin while an
// earlier one may still remove its profile. Yields what was found and
// undone; never fails.
QCoro::Task<QList<LeftBehind>> cleanUpLeftBehind(WifiWindowsService::Options options);

// The clean-up at the start of the program: runs on its own and says in the
// program's diagnostics what it removed.
void startCleaningUpLeftBehind(WifiWindowsService::Options options);
