#pragma once

#include <QStringList>

// The word tables of the random applicants, fixed for the program's run. An entry that
// stands in a table several times is drawn that much more often.
namespace VRRandomWords {

const QStringList& Surnames();
const QStringList& MaleForenames();
const QStringList& MaleOtherNames();
const QStringList& MaleTitles();
const QStringList& FemaleForenames();
const QStringList& FemaleOtherNames();
const QStringList& FemaleTitles();
const QStringList& StreetNames();
const QStringList& StreetKinds();
const QStringList& Towns();
const QStringList& Counties();

} // namespace VRRandomWords
