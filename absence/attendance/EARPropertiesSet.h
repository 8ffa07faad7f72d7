#pragma once

#include "BaseSet.h"

// Each user's display settings of the attendance record ([EARProperties]), keyed by the
// user's initials. Its initial values are the settings of a user without a row.
class CEARPropertiesSet : public CBaseSet
{
public:
    explicit CEARPropertiesSet(CDatabase* database = nullptr);

    QString m_UserID;
    int m_StartOfWeek = 1;        // 1 Sunday to 7 Saturday
    int m_StartMonth = 1;         // 1 January
    int m_Orientation = 2;        // 2 three columns by four rows, 3 four by three
    int m_DividerStyle = 1;       // 0 black line, 1 dark grey line, 2 raised, 3 inset
    int m_Font3D = 0;             // 0 none to 4 inset with heavy shading
    int m_CaptionAlignment = 7;   // 1 left, 4 right, 7 centre
    int m_StartYearAlignment = 3; // 0 left, 1 right, 2 left of caption, 3 right of caption
    int m_EndYearAlignment = 3;
    bool m_DateStarted = true;
    bool m_DateLeft = true;
    bool m_Century = true;
    bool m_SelectedDate = true;
    bool m_TodaysDate = true;
    long m_ColourHolidays = 65535; // RGB colours, red in the low byte
    long m_ColourAbsences = 255;
    long m_ColourCourses = 16776960;
    long m_ColourStartLeft = 65280;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    // The statement that selects the user's row, for the set, which takes the initials as its
    // value.
    static QString UserRowSql(CRecordset& set, const QString& initials);
};
