#pragma once

#include <QByteArray>

// A long binary column value (documents, pictures, stored layouts, memos). The bytes live
// in a QByteArray; m_dwDataLength is kept equal to its size by the recordset.
class CLongBinary
{
public:
    QByteArray m_hData;
    qint64 m_dwDataLength = 0;
};
