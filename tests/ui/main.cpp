#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A home and configuration directories of the tests' own, empty for as long as they
    // run: no settings file of the user's or the system's changes what the tests see.
    const QTemporaryDir own;
    if (!own.isValid()) return 1;
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_STATE_HOME"}) {
        const QString dir = own.filePath(QString::fromLatin1(name));
        if (!QDir().mkdir(dir)) return 1;
        qputenv(name, QFile::encodeName(dir));
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
