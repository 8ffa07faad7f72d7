#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// One designed control as the screen designer stores it: a record of exactly 768 bytes,
// little-endian 32-bit numbers and NUL-terminated single-byte texts, concatenated without a
// header into the [Field] of a [UserDef] layout row. The layout is shared by every copy of
// the program on one database, so the byte form is fixed field by field.
//
// A user-added control is one the designer created (templateId 0); a template control is a
// control of the window's own template that the designer took over (templateId = its id).
// The fields from templateX on keep what the template control had, to put it back.
struct DynControlRecord
{
    static constexpr int kSize = 768;
    // The fixed text fields hold 52 bytes with their terminator, the items 512.
    static constexpr int kCaptionChars = 51;
    static constexpr int kMaskChars = 51;
    static constexpr int kItemsChars = 511;

    enum Type : int
    {
        kNone = 0,
        kEdit = 1,
        kLabel = 2,
        kCombo = 3,
        kGroupBox = 4
    };
    enum DataType : int
    {
        kText = 'C',
        kDate = 'D',
        kDecimal = 'E'
    };
    // boundColumn: 0 not bound; below kSecondSetBase a column ordinal of the first set;
    // from it on, column (boundColumn - kSecondSetBase) of the second set.
    static constexpr int kSecondSetBase = 124;

    int type = kNone;
    int left = 0, top = 0, right = 0, bottom = 0;
    int width = 0, height = 0;
    QString caption;
    int reserved1 = 0, reserved2 = 0;
    QString items; // lines each ended by CR LF
    int multiLine = 0;
    QString mask;
    int boundColumn = 0;
    int templateId = 0;
    int visible = 1;
    int dataType = kText;
    int templateX = 0, templateY = 0;
    int originalLeft = 0, originalTop = 0, originalWidth = 0, originalHeight = 0;
    QString originalCaption;
    int originalVisible = 1;
    unsigned templateStyle = 0;
    int changed = 0;
    int tabOrder = 0;
    int originalTabOrder = 0;

    // The record as created for a new control (InitControlRecord).
    void Init() { *this = DynControlRecord(); }

    // Only the low byte of the stored data type counts.
    char DataTypeChar() const { return char(dataType & 0xFF); }

    QByteArray ToBytes() const;
    // Reads one record from exactly kSize bytes at data.
    static DynControlRecord FromBytes(const char* data);

    // The whole records of a [Field] value; trailing bytes short of a record are ignored.
    static std::vector<DynControlRecord> ParseLayout(const QByteArray& field);

    // The combo items of an items text: each line up to its CR LF; text after the last
    // line break is not an item.
    static QStringList SplitItems(const QString& items);
    // The text cut to what its stored field holds.
    static QString Fit(const QString& text, int maxChars) { return text.left(maxChars); }
};
