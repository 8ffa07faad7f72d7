#pragma once

class CDatabase;

// Begins the transaction of a save that is not part of another's. False when none could be
// begun (another user's save held the login's row past the wait, the connection is gone, the
// program is ending): why is shown, unless the login check has told it already, and the save
// must write nothing, since each statement outside a transaction would commit at once.
bool BeginSave(CDatabase& db);

// The transaction a save runs in: the caller's when one is open on the connection (*own is
// then false: the caller's commit decides), else one begun here (*own true). False, as
// BeginSave, when none could be begun.
bool JoinOrBeginSave(CDatabase& db, bool* own);

// Whether a save refused in words may put its dialog up again with what the user typed, for
// him to correct or cancel: not once his login is gone, when nothing of his is stored.
bool MayAskAgainAfterRefusal();
