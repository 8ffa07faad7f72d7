/*
 * Holds the word lists from which random names and addresses are drawn. Each function builds its
 * list at the first call and returns a reference to that same list from then on. The caller picks
 * an entry by a random position, each position being equally likely, so a word written twice comes
 * up twice as often as one written once. The order of the words has no effect on how often they
 * come up, but a change to the order or length of a list changes what a given seed produces.
 */
#include "VRRandomWords.h"

namespace VRRandomWords {

// Holds 102 entries for 100 different surnames: "Smith" and "Jones" stand at the start and again
// at the end, so each comes up in 2 draws of 102 and any other surname in 1 of 102. Removing the
// last two as duplicates would make all the surnames equally likely. The list serves both sexes,
// as the surname is drawn before the sex.
const QStringList& Surnames()
{
    // A local static is initialised once, when control first passes here, and since C++11 that is
    // guarded against two threads arriving together. It lives until the program ends, so the
    // reference returned stays valid for callers that keep it. The other lists are held in the
    // same way.
    static const QStringList words = {
        QStringLiteral("Smith"),      QStringLiteral("Jones"),     QStringLiteral("Williams"),
        QStringLiteral("Taylor"),     QStringLiteral("Brown"),     QStringLiteral("Davies"),
        QStringLiteral("Evans"),      QStringLiteral("Wilson"),    QStringLiteral("Thomas"),
        QStringLiteral("Johnson"),    QStringLiteral("Roberts"),   QStringLiteral("Robinson"),
        QStringLiteral("Thompson"),   QStringLiteral("Wright"),    QStringLiteral("Walker"),
        QStringLiteral("White"),      QStringLiteral("Edwards"),   QStringLiteral("Hughes"),
        QStringLiteral("Green"),      QStringLiteral("Hall"),      QStringLiteral("Lewis"),
        QStringLiteral("Harris"),     QStringLiteral("Clarke"),    QStringLiteral("Patel"),
        QStringLiteral("Jackson"),    QStringLiteral("Wood"),      QStringLiteral("Turner"),
        QStringLiteral("Martin"),     QStringLiteral("Cooper"),    QStringLiteral("Hill"),
        QStringLiteral("Ward"),       QStringLiteral("Morris"),    QStringLiteral("Moore"),
        QStringLiteral("Clark"),      QStringLiteral("Lee"),       QStringLiteral("King"),
        QStringLiteral("Baker"),      QStringLiteral("Harrison"),  QStringLiteral("Morgan"),
        QStringLiteral("Allen"),      QStringLiteral("James"),     QStringLiteral("Scott"),
        QStringLiteral("Phillips"),   QStringLiteral("Watson"),    QStringLiteral("Davis"),
        QStringLiteral("Parker"),     QStringLiteral("Price"),     QStringLiteral("Bennett"),
        QStringLiteral("Young"),      QStringLiteral("Griffiths"), QStringLiteral("Mitchell"),
        QStringLiteral("Kelly"),      QStringLiteral("Cook"),      QStringLiteral("Carter"),
        QStringLiteral("Richardson"), QStringLiteral("Bailey"),    QStringLiteral("Collins"),
        QStringLiteral("Bell"),       QStringLiteral("Shaw"),      QStringLiteral("Murphy"),
        QStringLiteral("Miller"),     QStringLiteral("Cox"),       QStringLiteral("Richards"),
        QStringLiteral("Khan"),       QStringLiteral("Marshall"),  QStringLiteral("Anderson"),
        QStringLiteral("Simpson"),    QStringLiteral("Ellis"),     QStringLiteral("Adams"),
        QStringLiteral("Singh"),      QStringLiteral("Begum"),     QStringLiteral("Wilkinson"),
        QStringLiteral("Foster"),     QStringLiteral("Chapman"),   QStringLiteral("Powell"),
        QStringLiteral("Webb"),       QStringLiteral("Rogers"),    QStringLiteral("Gray"),
        QStringLiteral("Mason"),      QStringLiteral("Ali"),       QStringLiteral("Hunt"),
        QStringLiteral("Hussain"),    QStringLiteral("Campbell"),  QStringLiteral("Matthews"),
        QStringLiteral("Owen"),       QStringLiteral("Palmer"),    QStringLiteral("Holmes"),
        QStringLiteral("Mills"),      QStringLiteral("Barnes"),    QStringLiteral("Knight"),
        QStringLiteral("Lloyd"),      QStringLiteral("Butler"),    QStringLiteral("Russell"),
        QStringLiteral("Barker"),     QStringLiteral("Fisher"),    QStringLiteral("Stevens"),
        QStringLiteral("Jenkins"),    QStringLiteral("Murray"),    QStringLiteral("Dixon"),
        QStringLiteral("Harvey"),     QStringLiteral("Smith"),     QStringLiteral("Jones")};
    return words;
}

// The 24 names are all different, so each has the same chance, 1 in 24. The name drawn is used
// twice by the generator, as the forename and as the name the applicant is known by. Names added
// here should suit the titles of MaleTitles, since the two are drawn separately and any pair can
// meet.
const QStringList& MaleForenames()
{
    static const QStringList words = {
        QStringLiteral("John"),    QStringLiteral("David"),   QStringLiteral("Michael"),
        QStringLiteral("Paul"),    QStringLiteral("Andrew"),  QStringLiteral("Mark"),
        QStringLiteral("James"),   QStringLiteral("Richard"), QStringLiteral("Peter"),
        QStringLiteral("Robert"),  QStringLiteral("Stephen"), QStringLiteral("Christopher"),
        QStringLiteral("Thomas"),  QStringLiteral("Daniel"),  QStringLiteral("Matthew"),
        QStringLiteral("Simon"),   QStringLiteral("Ian"),     QStringLiteral("Gary"),
        QStringLiteral("Anthony"), QStringLiteral("Kevin"),   QStringLiteral("William"),
        QStringLiteral("George"),  QStringLiteral("Alan"),    QStringLiteral("Neil")};
    return words;
}

// Single initials, not full names, repeated to weight them. Of the 45 entries D, J, M, P, R and S
// have four each, while B, F, H, K, L and N have one each: a J is drawn in 4 of 45 cases, an H in
// 1 of 45. No entry is empty, so each man made gets exactly one initial.
const QStringList& MaleOtherNames()
{
    // The repeats carry the weights, so sorting the list keeps the chances as they are, but
    // removing duplicates would leave 18 letters, each equally likely.
    static const QStringList words = {
        QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
        QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("D"), QStringLiteral("D"),
        QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("G"), QStringLiteral("G"),
        QStringLiteral("H"), QStringLiteral("J"), QStringLiteral("J"), QStringLiteral("J"),
        QStringLiteral("K"), QStringLiteral("L"), QStringLiteral("M"), QStringLiteral("M"),
        QStringLiteral("M"), QStringLiteral("N"), QStringLiteral("P"), QStringLiteral("P"),
        QStringLiteral("P"), QStringLiteral("R"), QStringLiteral("R"), QStringLiteral("R"),
        QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("T"),
        QStringLiteral("T"), QStringLiteral("W"), QStringLiteral("W"), QStringLiteral("A"),
        QStringLiteral("J"), QStringLiteral("M"), QStringLiteral("D"), QStringLiteral("P"),
        QStringLiteral("R"), QStringLiteral("S"), QStringLiteral("C"), QStringLiteral("G"),
        QStringLiteral("E")};
    return words;
}

// "Mr" fills four of the six places, so about two men in three get it; "Dr" and "Rev" have one
// place each, 1 in 6. Adding one more title also lowers the share of the others: a seventh entry
// would bring "Mr" down to 4 in 7.
const QStringList& MaleTitles()
{
    static const QStringList words = {QStringLiteral("Mr"), QStringLiteral("Mr"), QStringLiteral("Mr"),
                                      QStringLiteral("Dr"), QStringLiteral("Mr"), QStringLiteral("Rev")};
    return words;
}

// The 31 names are all different and equally likely. The list is longer than the men's 24, which
// does no harm: the generator takes the size from the list it is drawing from, so the lists need
// not match in length. The sexes stay about even as well, because the sex is drawn before either
// list is used.
const QStringList& FemaleForenames()
{
    static const QStringList words = {
        QStringLiteral("Susan"),     QStringLiteral("Sarah"),    QStringLiteral("Karen"),
        QStringLiteral("Elizabeth"), QStringLiteral("Helen"),    QStringLiteral("Julie"),
        QStringLiteral("Claire"),    QStringLiteral("Emma"),     QStringLiteral("Nicola"),
        QStringLiteral("Rachel"),    QStringLiteral("Joanne"),   QStringLiteral("Lisa"),
        QStringLiteral("Catherine"), QStringLiteral("Margaret"), QStringLiteral("Anne"),
        QStringLiteral("Jane"),      QStringLiteral("Mary"),     QStringLiteral("Louise"),
        QStringLiteral("Victoria"),  QStringLiteral("Rebecca"),  QStringLiteral("Amanda"),
        QStringLiteral("Alison"),    QStringLiteral("Jennifer"), QStringLiteral("Patricia"),
        QStringLiteral("Deborah"),   QStringLiteral("Laura"),    QStringLiteral("Hannah"),
        QStringLiteral("Lucy"),      QStringLiteral("Ruth"),     QStringLiteral("Gillian"),
        QStringLiteral("Fiona")};
    return words;
}

// Initials weighted by repetition, with their own spread: of 52 entries A and M have six each, E,
// J and L five each, and F, G, N, P, T and V one each. An A is therefore drawn in 6 of 52 cases,
// against 3 of 45 in the men's list. V occurs only here and W only in the men's list.
const QStringList& FemaleOtherNames()
{
    // The later rows repeat letters of the earlier ones on purpose of weight: a letter's chance is
    // the number of its entries in the whole list, wherever they stand.
    static const QStringList words = {
        QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("B"),
        QStringLiteral("C"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E"),
        QStringLiteral("E"), QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("G"),
        QStringLiteral("H"), QStringLiteral("J"), QStringLiteral("J"), QStringLiteral("J"),
        QStringLiteral("K"), QStringLiteral("L"), QStringLiteral("L"), QStringLiteral("L"),
        QStringLiteral("M"), QStringLiteral("M"), QStringLiteral("M"), QStringLiteral("M"),
        QStringLiteral("N"), QStringLiteral("P"), QStringLiteral("R"), QStringLiteral("R"),
        QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("T"),
        QStringLiteral("V"), QStringLiteral("A"), QStringLiteral("E"), QStringLiteral("J"),
        QStringLiteral("L"), QStringLiteral("M"), QStringLiteral("C"), QStringLiteral("R"),
        QStringLiteral("A"), QStringLiteral("E"), QStringLiteral("M"), QStringLiteral("S"),
        QStringLiteral("J"), QStringLiteral("L"), QStringLiteral("A"), QStringLiteral("B"),
        QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("H"), QStringLiteral("K")};
    return words;
}

// "Mrs", "Ms" and "Miss" have two places each of the seven and "Dr" one, so a woman gets "Dr" in 1
// draw of 7 and each of the others in 2 of 7. Writing the three only once would raise "Dr" to 1 in
// 4.
const QStringList& FemaleTitles()
{
    static const QStringList words = {QStringLiteral("Mrs"), QStringLiteral("Ms"), QStringLiteral("Miss"),
                                      QStringLiteral("Mrs"), QStringLiteral("Ms"), QStringLiteral("Miss"),
                                      QStringLiteral("Dr")};
    return words;
}

// First half of a street's name, without its kind: the generator adds a space and a word from
// StreetKinds. The 33 entries are all different. Any of them can meet any kind, so an entry that
// already ended in a kind would give texts such as "Park Road Lane".
const QStringList& StreetNames()
{
    static const QStringList words = {
        QStringLiteral("Church"),      QStringLiteral("Station"),    QStringLiteral("Victoria"),
        QStringLiteral("Park"),        QStringLiteral("Mill"),       QStringLiteral("School"),
        QStringLiteral("Queens"),      QStringLiteral("Kings"),      QStringLiteral("High"),
        QStringLiteral("Albert"),      QStringLiteral("Manor"),      QStringLiteral("Green"),
        QStringLiteral("Grange"),      QStringLiteral("Windsor"),    QStringLiteral("Chestnut"),
        QStringLiteral("Orchard"),     QStringLiteral("Meadow"),     QStringLiteral("Oak"),
        QStringLiteral("Elm"),         QStringLiteral("Willow"),     QStringLiteral("Beech"),
        QStringLiteral("Springfield"), QStringLiteral("Highfield"),  QStringLiteral("Belmont"),
        QStringLiteral("Castle"),      QStringLiteral("Alexandra"),  QStringLiteral("Cromwell"),
        QStringLiteral("Nelson"),      QStringLiteral("Wellington"), QStringLiteral("Clarence"),
        QStringLiteral("Stanley"),     QStringLiteral("Richmond"),   QStringLiteral("Westfield")};
    return words;
}

// Second half of the street's name, weighted towards the first few kinds: of 18 entries "Road" and
// "Street" have three each, "Lane" and "Avenue" two each, and the other eight one each. With 33
// street names and 12 different kinds there are 396 possible streets. "High Street" comes up in 1
// of 33 times 3 of 18 draws, that is 1 in 198.
const QStringList& StreetKinds()
{
    static const QStringList words = {
        QStringLiteral("Road"),   QStringLiteral("Road"),     QStringLiteral("Road"),
        QStringLiteral("Street"), QStringLiteral("Street"),   QStringLiteral("Street"),
        QStringLiteral("Lane"),   QStringLiteral("Lane"),     QStringLiteral("Avenue"),
        QStringLiteral("Avenue"), QStringLiteral("Close"),    QStringLiteral("Drive"),
        QStringLiteral("Way"),    QStringLiteral("Crescent"), QStringLiteral("Gardens"),
        QStringLiteral("Place"),  QStringLiteral("Terrace"),  QStringLiteral("Grove")};
    return words;
}

// Goes into the second address line. The 64 towns are all different and equally likely. Nothing
// links a town to its county or to the postcode, which are drawn on their own, so an address may
// well read "York" and "Kent": it has the form of an address but need not name a real place.
const QStringList& Towns()
{
    static const QStringList words = {
        QStringLiteral("Reading"),     QStringLiteral("Swindon"),       QStringLiteral("Oxford"),
        QStringLiteral("Bristol"),     QStringLiteral("Bath"),          QStringLiteral("Gloucester"),
        QStringLiteral("Cheltenham"),  QStringLiteral("Exeter"),        QStringLiteral("Plymouth"),
        QStringLiteral("Taunton"),     QStringLiteral("Salisbury"),     QStringLiteral("Winchester"),
        QStringLiteral("Southampton"), QStringLiteral("Portsmouth"),    QStringLiteral("Guildford"),
        QStringLiteral("Woking"),      QStringLiteral("Crawley"),       QStringLiteral("Brighton"),
        QStringLiteral("Maidstone"),   QStringLiteral("Canterbury"),    QStringLiteral("Dover"),
        QStringLiteral("Chelmsford"),  QStringLiteral("Colchester"),    QStringLiteral("Ipswich"),
        QStringLiteral("Norwich"),     QStringLiteral("Cambridge"),     QStringLiteral("Peterborough"),
        QStringLiteral("Bedford"),     QStringLiteral("Luton"),         QStringLiteral("Watford"),
        QStringLiteral("Stevenage"),   QStringLiteral("Northampton"),   QStringLiteral("Leicester"),
        QStringLiteral("Nottingham"),  QStringLiteral("Derby"),         QStringLiteral("Lincoln"),
        QStringLiteral("Sheffield"),   QStringLiteral("Leeds"),         QStringLiteral("Bradford"),
        QStringLiteral("York"),        QStringLiteral("Hull"),          QStringLiteral("Doncaster"),
        QStringLiteral("Manchester"),  QStringLiteral("Bolton"),        QStringLiteral("Wigan"),
        QStringLiteral("Preston"),     QStringLiteral("Blackpool"),     QStringLiteral("Lancaster"),
        QStringLiteral("Carlisle"),    QStringLiteral("Durham"),        QStringLiteral("Sunderland"),
        QStringLiteral("Newcastle"),   QStringLiteral("Middlesbrough"), QStringLiteral("Chester"),
        QStringLiteral("Stoke"),       QStringLiteral("Shrewsbury"),    QStringLiteral("Worcester"),
        QStringLiteral("Hereford"),    QStringLiteral("Coventry"),      QStringLiteral("Warwick"),
        QStringLiteral("Stafford"),    QStringLiteral("Telford"),       QStringLiteral("Wolverhampton"),
        QStringLiteral("Birmingham")};
    return words;
}

// Goes into the third address line. These 26 counties are not matched by position to the 64 towns,
// so either list can be extended or reordered without touching the other. Each county comes up in
// 1 draw of 26, however many of its towns are in the other list.
const QStringList& Counties()
{
    static const QStringList words = {QStringLiteral("Berkshire"),
                                      QStringLiteral("Wiltshire"),
                                      QStringLiteral("Oxfordshire"),
                                      QStringLiteral("Somerset"),
                                      QStringLiteral("Gloucestershire"),
                                      QStringLiteral("Devon"),
                                      QStringLiteral("Dorset"),
                                      QStringLiteral("Hampshire"),
                                      QStringLiteral("Surrey"),
                                      QStringLiteral("Sussex"),
                                      QStringLiteral("Kent"),
                                      QStringLiteral("Essex"),
                                      QStringLiteral("Suffolk"),
                                      QStringLiteral("Norfolk"),
                                      QStringLiteral("Cambridgeshire"),
                                      QStringLiteral("Bedfordshire"),
                                      QStringLiteral("Hertfordshire"),
                                      QStringLiteral("Northamptonshire"),
                                      QStringLiteral("Leicestershire"),
                                      QStringLiteral("Nottinghamshire"),
                                      QStringLiteral("Derbyshire"),
                                      QStringLiteral("Lincolnshire"),
                                      QStringLiteral("Yorkshire"),
                                      QStringLiteral("Lancashire"),
                                      QStringLiteral("Cheshire"),
                                      QStringLiteral("Shropshire")};
    return words;
}

} // namespace VRRandomWords
