/*
 * Rings Qt's beep, counting the calls in one unsynchronised counter for the process, and gives the
 * executable's path.
 */
#include "SystemServices.h"

#include <QApplication>

namespace ledclock {

namespace {
std::uint64_t beeps = 0;
}

void Beep()
{
    ++beeps;
    QApplication::beep();
}

std::uint64_t BeepCount()
{
    return beeps;
}

std::string ExecutablePath()
{
    return QCoreApplication::applicationFilePath().toStdString();
}

}  // namespace ledclock
