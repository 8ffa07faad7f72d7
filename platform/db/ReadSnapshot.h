#pragma once

#include "Database.h"

// While it lives, the connection's reads see the database at the moment of the first of them
// (CDatabase::BeginReadSnapshot): a report's several statements add up to figures the
// database held, whatever other users save meanwhile.
class CReadSnapshot
{
public:
    explicit CReadSnapshot(CDatabase* db) : m_db(db && db->BeginReadSnapshot() ? db : nullptr) {}
    ~CReadSnapshot()
    {
        if (m_db)
            m_db->EndReadSnapshot();
    }
    CReadSnapshot(const CReadSnapshot&) = delete;
    CReadSnapshot& operator=(const CReadSnapshot&) = delete;

private:
    CDatabase* m_db;
};
