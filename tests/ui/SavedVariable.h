#pragma once
#include <QByteArray>
#include <ctime>
#include <optional>

// An environment variable as it was, put back when the test ends however it ends.
class TSavedVariable {
public:
    explicit TSavedVariable(const char* name)
        : FName(name), FWasSet(qEnvironmentVariableIsSet(name)), FValue(qgetenv(name))
    {
    }
    ~TSavedVariable()
    {
        if (FWasSet) {
            qputenv(FName, FValue);
        } else {
            qunsetenv(FName);
        }
    }
    TSavedVariable(const TSavedVariable&) = delete;
    TSavedVariable& operator=(const TSavedVariable&) = delete;

private:
    const char* FName;
    bool FWasSet;
    QByteArray FValue;
};

// The local time zone (TZ) set to zone and read by the C library, the one before put
// back and read again when the object goes.
class TLocalZone {
public:
    explicit TLocalZone(const char* zone)
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~TLocalZone()
    {
        FSaved.reset();
        tzset();
    }
    TLocalZone(const TLocalZone&) = delete;
    TLocalZone& operator=(const TLocalZone&) = delete;

private:
    std::optional<TSavedVariable> FSaved{std::in_place, "TZ"};
};
