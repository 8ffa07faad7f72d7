/*
 * Binds the rows that hide a note category from a profile; ProfileRowsSql sets the set's one
 * parameter and returns the statement whose "?" takes it.
 */
#include "NotesProfile.h"

CNotesProfile::CNotesProfile(CDatabase* database) : CBaseSet(database)
{
    m_nFields = 2;
}

QString CNotesProfile::GetDefaultSQL()
{
    return QStringLiteral("[v-notesprofile]");
}

void CNotesProfile::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Text(pFX, "[Profile]", m_Profile);
    RFX_Text(pFX, "[NotesCat]", m_NotesCat);
}

QString CNotesProfile::ProfileRowsSql(CRecordset& set, const QString& profile)
{
    set.m_params = {profile};
    return QStringLiteral("[v-notesprofile] where [v-notesprofile].profile = ?");
}
