#pragma once
// SQLite's file layer with every sync counted: while one lives, connections opened from then on
// go through it (it is the default file layer), and each xSync of their files (the database, its
// log) adds one. A count that needs no clock: a commit that waited for the disk synced.
#include <atomic>

class ContadorSincronias {
public:
    ContadorSincronias();
    ~ContadorSincronias();
    ContadorSincronias(const ContadorSincronias&) = delete;
    ContadorSincronias& operator=(const ContadorSincronias&) = delete;

    // Syncs since the counter was made.
    long long Sincronias() const;

private:
    long long inicio_ = 0;
};
