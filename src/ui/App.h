#pragma once

namespace ledclock {

class TfrmZegar;
class TfrmKalendarz;

// The one clock window and the one calendar window; each is set as its window's
// construction begins.
extern TfrmZegar* frmZegar;
extern TfrmKalendarz* frmKalendarz;

// The program's entry: the text-mode options, or the application with its two windows.
int RunApplication(int argc, char** argv);

}  // namespace ledclock
