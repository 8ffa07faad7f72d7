/*
 * Fills an empty database with an invented company, all in one transaction that is rolled back on
 * any failure. Demo::fill refuses a database that has employees, takes the hold on new ids and
 * runs CompanyBuilder, then the other fillers. CompanyBuilder plans people and places in memory
 * first, then writes the code lists and the employees' rows through Inserter. Its random choices
 * come from one seeded generator, so adding, removing or moving a draw changes the rows made after
 * it. The tables at the top refer to each other by index.
 */
#include "Demo.h"
#include "Schema.h"
#include "DemoDiary.h"
#include "DemoRecruitment.h"
#include "DemoTraining.h"

#include "DBException.h"
#include "Database.h"
#include "DemoAbsence.h"
#include "DemoHistory.h"
#include "DemoNeeds.h"
#include "DemoTrainingCosts.h"
#include "OdbcStatement.h"

#include <QDate>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <memory>
#include <vector>

namespace {

// The day the company is described at; fixed, like the seed, so that the same number of
// employees always gives the same rows.
const QDate kAsOf(2025, 3, 31);
// Seeds CompanyBuilder's only generator. Another value gives a different company with the same
// number of people and the same posts for the first 39 of them.
constexpr quint32 kSeed = 19990401;

struct Department
{
    const char* code;
    const char* description;
    bool headOffice; // its people work at head office
};

// The order is relied on: sales is tested as 4, customer services as 6, production as 7 and the
// warehouse as 8. A new department therefore belongs at the end, or those tests and the numbers in
// kPosts have to change with it.
const Department kDepartments[] = {
    {"EXEC", "Executive", true},
    {"FIN", "Finance", true},
    {"HR", "Human Resources", true},
    {"IT", "Information Technology", true},
    {"SALES", "Sales", false},
    {"MKTG", "Marketing", true},
    {"CUST", "Customer Services", false},
    {"PROD", "Production", false},
    {"WHSE", "Warehouse and Distribution", false},
};

// Telephone numbers come from the ranges set aside for fiction, so none can be dialled.
struct Location
{
    const char* code;
    const char* description;
    const char* town;
    const char* postcodeArea;
    // Everything but the last three digits, which phone() draws: 020 7946 0 and 047 give 020 7946
    // 0047.
    const char* dialling;
    // The share in weightedLocation's draw. The weights add up to 12, so London is drawn 4 times
    // in 12.
    int weight;
    char plate; // the region letter of number plates issued there
};

// London has to stay first, as planPeople puts directors and most head-office staff at index 0.
// m_surgeries and m_branches are filled in this same order and read with the same index.
const Location kLocations[] = {
    {"LON", "London Head Office", "London", "EC1", "020 7946 0", 4, 'L'},
    {"MAN", "Manchester", "Manchester", "M14", "0161 496 0", 3, 'M'},
    {"BHM", "Birmingham", "Birmingham", "B15", "0121 496 0", 2, 'B'},
    {"LDS", "Leeds", "Leeds", "LS6", "0113 496 0", 1, 'Y'},
    {"BRS", "Bristol", "Bristol", "BS8", "0117 496 0", 1, 'W'},
    {"GLA", "Glasgow", "Glasgow", "G12", "0141 496 0", 1, 'S'},
};

// The limits a post's pay stays within. Post::band and Grade::band are positions in kBands, and
// neighbours overlap: the first ends at 26000 and the second begins at 24000.
struct Band
{
    const char* code;
    const char* description;
    double lower;
    double upper;
};

const Band kBands[] = {
    {"BAND A", "Clerical and operative", 17000, 26000},
    {"BAND B", "Technical and professional", 24000, 38000},
    {"BAND C", "Supervisory", 30000, 45000},
    {"BAND D", "Management", 42000, 70000},
    {"BAND E", "Director", 65000, 110000},
    {"BAND F", "Managing Director", 95000, 180000},
};

// The fixed salaries of the clerical, operative, technical and professional posts; each
// lies inside the band of the posts that use it.
struct Grade
{
    const char* code;
    const char* description;
    double amount;
    int band;
};

// Within a band the amounts have to rise from one row to the next, since planPay gives a rise by
// stepping to the following grade: 19000, 21500, 24500 in the first band. Bands without a grade
// here get percentage rises instead.
const Grade kGrades[] = {
    {"GRADE 1", "Grade 1", 19000, 0}, {"GRADE 2", "Grade 2", 21500, 0}, {"GRADE 3", "Grade 3", 24500, 0},
    {"GRADE 4", "Grade 4", 27000, 1}, {"GRADE 5", "Grade 5", 31000, 1}, {"GRADE 6", "Grade 6", 35500, 1},
};

// Level 0 is the top post, 1 directors, 2 managers, 3 supervisors, 4 staff. Every post has
// one holder before the rest of the people are shared out by weight, so that a larger
// company has more managers and supervisors as well as more staff.
struct Post
{
    const char* name;
    // Matched against name by postIndex, so the two spellings have to agree exactly. A name that
    // matches nothing ends the climb to a manager, which is how the empty text of the top post
    // works.
    const char* reportsTo;
    int department;
    int level;
    // The share of the people left after every post has had its first holder. Zero keeps a post at
    // one person, as for the directors. The weights add up to 953, so about 140 in 953 of the
    // later employees are machine operators.
    int weight;
    int band;
};

// There are 39 posts: one at the top, 5 directors, 8 managers, 3 supervisors and 22 staff. A
// company of 39 or more people has each post filled at first; a smaller one stops part of the way
// down that order. Staff posts use the first two bands, the ones with grades.
const Post kPosts[] = {
    {"Managing Director", "", 0, 0, 0, 5},
    {"Personal Assistant", "Managing Director", 0, 4, 0, 1},
    {"Finance Director", "Managing Director", 1, 1, 0, 4},
    {"Financial Controller", "Finance Director", 1, 2, 3, 3},
    {"Accountant", "Financial Controller", 1, 4, 30, 1},
    {"Accounts Assistant", "Financial Controller", 1, 4, 40, 0},
    {"Payroll Officer", "Financial Controller", 1, 4, 20, 0},
    {"Credit Controller", "Financial Controller", 1, 4, 20, 0},
    {"HR Director", "Managing Director", 2, 1, 0, 4},
    {"HR Manager", "HR Director", 2, 2, 2, 3},
    {"HR Officer", "HR Manager", 2, 4, 30, 1},
    {"HR Assistant", "HR Manager", 2, 4, 20, 0},
    {"Training Co-ordinator", "HR Manager", 2, 4, 10, 1},
    {"IT Director", "Managing Director", 3, 1, 0, 4},
    {"IT Manager", "IT Director", 3, 2, 3, 3},
    {"Software Developer", "IT Manager", 3, 4, 40, 1},
    {"Systems Administrator", "IT Manager", 3, 4, 20, 1},
    {"IT Support Analyst", "IT Manager", 3, 4, 30, 0},
    {"Sales Director", "Managing Director", 4, 1, 0, 4},
    {"Sales Manager", "Sales Director", 4, 2, 4, 3},
    {"Sales Executive", "Sales Manager", 4, 4, 80, 1},
    {"Sales Administrator", "Sales Manager", 4, 4, 40, 0},
    {"Marketing Manager", "Sales Director", 5, 2, 2, 3},
    {"Marketing Executive", "Marketing Manager", 5, 4, 30, 1},
    {"Marketing Assistant", "Marketing Manager", 5, 4, 20, 0},
    {"Customer Services Manager", "Sales Director", 6, 2, 2, 3},
    {"Customer Services Team Leader", "Customer Services Manager", 6, 3, 10, 2},
    {"Customer Services Adviser", "Customer Services Team Leader", 6, 4, 100, 0},
    {"Operations Director", "Managing Director", 7, 1, 0, 4},
    {"Production Manager", "Operations Director", 7, 2, 3, 3},
    {"Production Supervisor", "Production Manager", 7, 3, 12, 2},
    {"Machine Operator", "Production Supervisor", 7, 4, 140, 0},
    {"Quality Inspector", "Production Supervisor", 7, 4, 30, 0},
    {"Maintenance Engineer", "Production Manager", 7, 4, 30, 1},
    {"Warehouse Manager", "Operations Director", 8, 2, 2, 3},
    {"Warehouse Supervisor", "Warehouse Manager", 8, 3, 10, 2},
    {"Warehouse Operative", "Warehouse Supervisor", 8, 4, 100, 0},
    {"Forklift Driver", "Warehouse Supervisor", 8, 4, 40, 0},
    {"Despatch Clerk", "Warehouse Supervisor", 8, 4, 30, 0},
};

const char* const kMaleNames[] = {
    "James",       "John",     "Robert",  "Michael",  "David",  "William",  "Richard", "Thomas",
    "Christopher", "Daniel",   "Matthew", "Anthony",  "Mark",   "Paul",     "Steven",  "Andrew",
    "Joshua",      "Kevin",    "Brian",   "George",   "Edward", "Ryan",     "Jacob",   "Gary",
    "Nicholas",    "Jonathan", "Stephen", "Peter",    "Simon",  "Neil",     "Ian",     "Graham",
    "Martin",      "Adam",     "Samuel",  "Benjamin", "Oliver", "Harry",    "Jack",    "Charlie",
    "Alexander",   "Luke",     "Liam",    "Connor",   "Callum", "Mohammed", "Arjun",   "Rajesh",
    "Wei",         "Tomasz",   "Patrick", "Sean",     "Gareth", "Alan",     "Colin",   "Keith",
    "Philip",      "Lee",      "Dean",    "Craig",
};

const char* const kFemaleNames[] = {
    "Mary",   "Patricia", "Jennifer",  "Linda",     "Elizabeth", "Barbara", "Susan",  "Jessica",
    "Sarah",  "Karen",    "Lisa",      "Nancy",     "Margaret",  "Sandra",  "Emily",  "Michelle",
    "Laura",  "Rebecca",  "Hannah",    "Charlotte", "Emma",      "Sophie",  "Olivia", "Amelia",
    "Grace",  "Lucy",     "Chloe",     "Megan",     "Rachel",    "Helen",   "Claire", "Joanne",
    "Nicola", "Victoria", "Katherine", "Alison",    "Julie",     "Amanda",  "Louise", "Gemma",
    "Kirsty", "Natalie",  "Zoe",       "Fiona",     "Catherine", "Anne",    "Jane",   "Ruth",
    "Priya",  "Aisha",    "Fatima",    "Mei",       "Agnieszka", "Siobhan", "Bethan", "Eleanor",
    "Isabel", "Abigail",  "Holly",     "Jasmine",
};

const char* const kSurnames[] = {
    "Smith",    "Jones",     "Williams", "Taylor",   "Brown",    "Davies",   "Evans",      "Wilson",
    "Thomas",   "Johnson",   "Roberts",  "Robinson", "Thompson", "Wright",   "Walker",     "White",
    "Edwards",  "Hughes",    "Green",    "Hall",     "Lewis",    "Harris",   "Clarke",     "Patel",
    "Jackson",  "Wood",      "Turner",   "Martin",   "Cooper",   "Hill",     "Ward",       "Morris",
    "Moore",    "Clark",     "Lee",      "King",     "Baker",    "Harrison", "Morgan",     "Allen",
    "James",    "Scott",     "Phillips", "Watson",   "Davis",    "Parker",   "Price",      "Bennett",
    "Young",    "Griffiths", "Mitchell", "Kelly",    "Cook",     "Carter",   "Richardson", "Bailey",
    "Collins",  "Bell",      "Shaw",     "Murphy",   "Miller",   "Cox",      "Richards",   "Khan",
    "Marshall", "Anderson",  "Simpson",  "Ellis",    "Adams",    "Singh",    "Begum",      "Wilkinson",
    "Foster",   "Chapman",   "Powell",   "Webb",     "Rogers",   "Gray",     "Mason",      "Ali",
    "Hunt",     "Hussain",   "Campbell", "Matthews", "Owen",     "Palmer",   "Holmes",     "Mills",
    "Barnes",   "Knight",    "Lloyd",    "Butler",   "Russell",  "Barker",   "Fisher",     "Stevens",
    "Jenkins",  "Murray",    "Dixon",    "Harvey",   "O'Brien",  "O'Connor", "MacDonald",  "Chen",
    "Nowak",
};

const char* const kStreets[] = {
    "High Street",   "Station Road", "Church Lane",      "Victoria Road", "Park Avenue",
    "Mill Lane",     "Queens Road",  "Kings Road",       "The Green",     "Manor Road",
    "Albert Street", "York Road",    "Springfield Road", "Chester Road",  "Grange Road",
    "Oak Avenue",    "Elm Grove",    "Windsor Close",    "Meadow Way",    "Orchard Drive",
};

// A bank's branches share the first two digits of their sort codes.
struct Bank
{
    const char* name;
    int sortPrefix;
};

const Bank kBanks[] = {{"Albion Bank", 20},
                       {"Northern Counties Bank", 30},
                       {"Thames Savings Bank", 40},
                       {"Caledonian Bank", 80},
                       {"Pennine Building Society", 7}};
const char* const kBranchStreets[] = {"High Street",  "High Street", "Market Street",
                                      "Market Place", "King Street", "Bridge Street"};

const char* const kRecruitedBy[] = {"Advertisement", "Recruitment Agency", "Employee Referral", "Internet",
                                    "Speculative Application"};

const char* const kSurgeries[] = {
    "Riverside Medical Centre", "Park View Surgery",        "The Health Centre",   "Oakwood Medical Practice",
    "Northgate Surgery",        "St John's Medical Centre", "Beech House Surgery", "Valley Road Practice"};
constexpr int kSurgeriesPerLocation = 3;
constexpr int kDoctorsPerSurgery = 4;

const char* const kMedicalNotes[] = {
    "Asthma; carries a reliever inhaler.",
    "Allergic to penicillin.",
    "Type 1 diabetes; keeps insulin in the first-aid room fridge.",
    "Severe nut allergy; carries an adrenaline auto-injector.",
    "Epilepsy, controlled by medication; no seizure for five years.",
    "Back injury in 2019; uses an adjustable chair.",
    "Wears hearing aids.",
    "Migraines; may need to work away from the screen at short notice.",
};
// What the company arranged for its disabled people.
const char* const kAdjustments[] = {
    "Uses a wheelchair; desk on the ground floor and a personal evacuation plan.",
    "Partially sighted; screen magnifier and large-print documents provided.",
    "Hearing impaired; vibrating fire-alarm pager issued.",
    "Dyslexia; screen-reading software installed.",
    "Multiple sclerosis; works flexible hours.",
};

const char* const kDirectorsCars[] = {"BMW 520d M Sport", "Audi A6 Avant 40 TDI",
                                      "Mercedes-Benz E220d AMG Line", "Jaguar XF R-Dynamic",
                                      "Volvo XC60 B5 Plus"};
const char* const kCars[] = {"Ford Focus 1.5 EcoBlue Titanium",  "Vauxhall Astra 1.5 SRi",
                             "Volkswagen Passat Estate 2.0 TDI", "Skoda Octavia Estate SE L",
                             "Toyota Corolla 1.8 Hybrid Icon",   "Kia Niro EV 2"};
const char* const kHealthCover[] = {"Employee only, by salary sacrifice", "Employee and children, self-paid",
                                    "Employee only, paid by the company"};
const char* const kCommissions[] = {"5% of sales over the quarterly target",
                                    "3% of new business, paid monthly",
                                    "2.5% of account revenue, paid quarterly"};
const char* const kOtherBenefits[] = {"Cycle to work scheme", "Season ticket loan", "Gym membership",
                                      "Childcare vouchers", "Employee assistance programme"};

// Notes on a leaver by the reason for leaving; %1 is the years of service.
struct LeavingNote
{
    const char* reason;
    const char* note;
};

// leavingNote picks among the rows whose reason equals the employee's, so each reason that
// leavingReason can return has at least one row here. A reason without a row would leave the notes
// empty.
const LeavingNote kLeavingNotes[] = {
    {"Resigned", "Resigned to join a competitor."},
    {"Resigned", "Resigned for a job nearer home."},
    {"Resigned", "Left for a promotion with another company."},
    {"Resigned", "Resigned to return to full-time study."},
    {"Retired", "Retired after %1 years' service; presentation held in the canteen."},
    {"Relocation", "Moved away from the area with the family."},
    {"Relocation", "Partner's job moved abroad; left to join them."},
    {"End of Contract", "Fixed-term contract ended and was not renewed."},
    {"Dismissed", "Dismissed for gross misconduct after a disciplinary hearing."},
    {"Dismissed", "Dismissed for persistent absence after a final written warning."},
};

// Codes the employee rows name, added to their lists when a database lacks them.
const char* const kTitlesMale[] = {"Mr", "Mr", "Mr", "Mr", "Dr"};
// A repeated entry raises its odds: Ms is drawn twice in five. The code list still gets it once,
// through ensureRows.
const char* const kTitlesFemale[] = {"Mrs", "Miss", "Ms", "Ms", "Dr"};
const char* const kStatuses[] = {"Single",     "Married",  "Married",   "Civil Partnership",
                                 "Cohabiting", "Divorced", "Separated", "Widowed"};
const char* const kNationalities[] = {"British", "British", "British", "British", "British", "British",
                                      "British", "Irish",   "Polish",  "Indian",  "French",  "Portuguese"};
// The codes of the seed, "British" the one the ethnic charts and reports count as not
// ethnic by default.
const char* const kEthnicOrigins[] = {
    "British", "British",     "British", "British",                "British",
    "Irish",   "Other White", "Mixed",   "Asian or Asian British", "Black or Black British",
    "Chinese", "Not Stated"};
const char* const kReligions[] = {"Christian", "Christian", "None",   "None",     "Muslim",
                                  "Hindu",     "Sikh",      "Jewish", "Buddhist", "Prefer not to say"};
const char* const kHomeTypes[] = {"Owner Occupier", "Owner Occupier", "Rented", "Living with Family"};
const char* const kRelations[] = {"Spouse", "Partner", "Mother", "Father", "Sister", "Brother"};
const char* const kLeavingReasons[] = {"Resigned",   "Resigned",        "Resigned", "Retired",
                                       "Relocation", "End of Contract", "Dismissed"};
const char* const kShifts[] = {"Day", "Early", "Late", "Night"};
const QString kFullTime = QStringLiteral("Full Time");
const QString kPartTime = QStringLiteral("Part Time");
const QString kFixedTerm = QStringLiteral("Fixed Term");
const QString kAnnually = QStringLiteral("Annually");
// The company's holiday year runs from April, with its financial year.
const QString kHolidayProfile = QStringLiteral("Financial Year");

// Takes the array itself, so the size comes from its type; a pointer does not compile here instead
// of giving a wrong count.
template <typename T, size_t N> constexpr int count(const T (&)[N])
{
    return static_cast<int>(N);
}

QString text(const char* s)
{
    return QString::fromUtf8(s);
}

// Written by hand, like the telephone numbers (CompanyBuilder::phone).
QVariant dateValue(const QDate& date)
{
    // An invalid date means still open, such as a current job's end, and is stored as NULL.
    if (!date.isValid())
        return QVariant();
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    char s[] = "0000-00-00 00:00:00";
    // Fills the year from its last digit back: 2025 puts 5 in s[3], then 2, 0 and 2 before it. The
    // separators and the midnight time stay as the pattern has them, and the length passed below
    // leaves out the closing zero byte, giving 19 characters.
    for (int i = 3; i >= 0; --i, year /= 10)
        s[i] = static_cast<char>('0' + year % 10);
    s[5] = static_cast<char>('0' + month / 10);
    s[6] = static_cast<char>('0' + month % 10);
    s[8] = static_cast<char>('0' + day / 10);
    s[9] = static_cast<char>('0' + day % 10);
    return QVariant(QString::fromLatin1(s, sizeof s - 1));
}

// The short form some people go by.
QVariant knownAs(const QString& firstName)
{
    static const QHash<QString, QString> shortForms = {
        {"Christopher", "Chris"}, {"Michael", "Mike"},   {"William", "Bill"},   {"Robert", "Bob"},
        {"Alexander", "Alex"},    {"Nicholas", "Nick"},  {"Benjamin", "Ben"},   {"Samuel", "Sam"},
        {"Elizabeth", "Liz"},     {"Katherine", "Kate"}, {"Jennifer", "Jenny"}, {"Margaret", "Maggie"},
        {"Rebecca", "Becky"},     {"Victoria", "Vicky"},
    };
    const QString shortForm = shortForms.value(firstName);
    return shortForm.isEmpty() ? QVariant() : QVariant(shortForm);
}

QVariant textOrNull(const QString& s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}

// Rows of one table, inserted many to a statement: a round trip to a database server per
// row would make a large company take minutes. Call flush() after the last row.
class Inserter
{
public:
    // The batch is as many whole rows as fit in kParametersPerStatement: 7 columns give 285 rows,
    // 4 columns give 500. A table wider than the limit still gets one row a statement.
    Inserter(CDatabase& db, const QString& table, const QStringList& columns)
        : m_db(db), m_table(table), m_columns(columns),
          m_batch(qMax(1, kParametersPerStatement / static_cast<int>(columns.size())))
    {
    }

    // The values have to come in the order of the columns and be as many, since they are only
    // appended to one flat list and nothing here checks them. The row that completes a batch sends
    // it.
    void insert(std::initializer_list<QVariant> values)
    {
        m_values.insert(m_values.end(), values);
        if (++m_rows == m_batch)
            flush();
    }

    void insert(const std::vector<QVariant>& values)
    {
        m_values.insert(m_values.end(), values.begin(), values.end());
        if (++m_rows == m_batch)
            flush();
    }

    // Full batches share one prepared statement, made when the first is sent; a remainder of fewer
    // rows gets a statement of its own length. With 500 rows to a batch, 1200 rows run the full
    // statement twice and one for 200. No rows means no statement, as an INSERT needs at least one
    // row of values, so calling it again or after an exact batch does nothing.
    void flush()
    {
        if (m_rows == 0)
            return;
        std::unique_ptr<OdbcStatement> partial;
        OdbcStatement* statement = nullptr;
        if (m_rows == m_batch) {
            if (!m_full)
                m_full = prepared(m_batch);
            statement = m_full.get();
        } else {
            partial = prepared(m_rows);
            statement = partial.get();
        }
        statement->bindParameters(m_values);
        statement->execute();
        m_values.clear();
        m_rows = 0;
    }

private:
    static constexpr int kParametersPerStatement = 2000;

    // Builds one INSERT with a group of question marks for each row: columns A and B with two rows
    // end in VALUES (?, ?), (?, ?). The three parts go into a single arg call, so a % sign in a
    // name is not taken for a place marker.
    std::unique_ptr<OdbcStatement> prepared(int rows)
    {
        QStringList names;
        for (const QString& c : m_columns)
            names << QLatin1Char('[') + c + QLatin1Char(']');
        const QString row = QLatin1Char('(') +
                            QStringList(m_columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
                            QLatin1Char(')');
        auto statement = std::make_unique<OdbcStatement>(m_db);
        statement->prepare(m_db.rewrite(QStringLiteral("INSERT INTO [%1] (%2) VALUES %3")
                                            .arg(m_table, names.join(QStringLiteral(", ")),
                                                 QStringList(rows, row).join(QStringLiteral(", ")))));
        return statement;
    }

    CDatabase& m_db;
    const QString m_table;
    const QStringList m_columns;
    const int m_batch;
    int m_rows = 0;
    std::vector<QVariant> m_values;
    // Made on the first full batch, so a table with only a few rows does not prepare it.
    std::unique_ptr<OdbcStatement> m_full;
};

// One stretch of unchanged pay. The rows of a job follow on without gaps: each ends the day before
// the next begins, and the last ends with the job.
struct PayRow
{
    QDate from;
    QDate to; // invalid while current
    double pay = 0;
    QString grade;
    QString reason;
};

// A job with the pay rows planPay makes for it, of which there is at least one. recruitCost and
// planJobs rely on that when they take the first or last pay.
struct JobRow
{
    int post = 0;
    QDate from;
    QDate to; // invalid while current
    QString shift;
    double hours = 0;
    std::vector<PayRow> pay;
};

struct Person
{
    int id = 0;
    int post = 0;
    int location = 0;
    bool male = false;
    bool leaver = false;
    QString firstName;
    QString surname;
    QDate birth;
    QDate started;
    QDate left;
    QDate fixedTermEnd; // the end of the current two-year term of a fixed-term contract
    QString employType;
    // The manager's id, or 0 when nobody is above.
    int reportsTo = 0;
    // One job or two in order of time; the last is the post held now or on leaving.
    std::vector<JobRow> jobs;
};

// Plans the whole company in memory, then writes it. It is used once: run() appends to m_surgeries
// and m_branches and draws on from the generator, so a second run on the same object would not
// repeat the first.
class CompanyBuilder
{
public:
    CompanyBuilder(CDatabase& db, int employees) : m_db(db), m_count(employees), m_rng(kSeed) {}

    void run()
    {
        // The order matters. writeCodes sizes each post from m_holders, which planPeople fills;
        // writePeople takes surgeries and branches from planPlaces and names codes that writeCodes
        // has stored. planPeople, planPlaces and writePeople draw from one generator in turn, so
        // swapping them would change the data as well.
        planPeople();
        planPlaces();
        writeCodes();
        writePeople();
    }

private:
    // A number from 0 to n - 1; n has to be above zero, which callers with a computed n see to
    // with qMax or a test first.
    int pick(int n) { return static_cast<int>(m_rng.bounded(n)); }
    // The lists' texts are converted once: a large company picks from them a million times.
    template <typename T, size_t N> QString pickText(const T (&list)[N])
    {
        const char* s = list[pick(count(list))];
        // The cache goes by the address of the text, not its letters, so it needs texts that live
        // as long as the builder, as string literals do. The same word at two addresses merely
        // takes two entries.
        auto it = m_texts.constFind(s);
        if (it == m_texts.cend())
            it = m_texts.insert(s, text(s));
        return *it;
    }
    // True for the draws 0 to percent - 1: chance(85) accepts 0 to 84. A call that a preceding &&
    // or || skips draws nothing.
    bool chance(int percent) { return pick(100) < percent; }

    int weightedLocation()
    {
        int total = 0;
        for (const Location& l : kLocations)
            total += l.weight;
        int n = pick(total);
        for (int i = 0; i < count(kLocations); ++i) {
            // Takes weights off the draw until it falls below zero. A draw of 5 becomes 1 after
            // London's 4 and -2 after Manchester's 3, so Manchester is chosen. The draw is less
            // than the total, so the loop returns before it runs out.
            n -= kLocations[i].weight;
            if (n < 0)
                return i;
        }
        return 0;
    }

    // The same walk over the weights as weightedLocation. A post with weight 0 takes nothing off
    // and so cannot turn the draw negative; directors and the other single posts are not chosen
    // here.
    int weightedPost()
    {
        int total = 0;
        for (const Post& p : kPosts)
            total += p.weight;
        int n = pick(total);
        for (int i = 0; i < count(kPosts); ++i) {
            n -= kPosts[i].weight;
            if (n < 0)
                return i;
        }
        return 0;
    }

    // Returns -1 for a name that is not in kPosts, including the empty one, and planPeople's climb
    // stops on that.
    int postIndex(const char* name) const
    {
        for (int i = 0; i < count(kPosts); ++i)
            if (qstrcmp(kPosts[i].name, name) == 0)
                return i;
        return -1;
    }

    // The posts every company fills first, from the top down, so that a small company
    // still has its chain of command.
    std::vector<int> postsTopDown() const
    {
        // Within a level the posts keep the order of kPosts, so employee 1 is the Managing
        // Director and employees 2 to 6 are the five directors in the table's order.
        std::vector<int> order;
        for (int level = 0; level <= 4; ++level)
            for (int i = 0; i < count(kPosts); ++i)
                if (kPosts[i].level == level)
                    order.push_back(i);
        return order;
    }

    void planPeople()
    {
        const std::vector<int> firstPosts = postsTopDown();
        m_people.resize(static_cast<size_t>(m_count));
        for (int i = 0; i < m_count; ++i) {
            Person& p = m_people[static_cast<size_t>(i)];
            p.id = i + 1;
            // The first 39 people take the posts one by one from the top; the rest are drawn by
            // weight.
            p.post =
                i < static_cast<int>(firstPosts.size()) ? firstPosts[static_cast<size_t>(i)] : weightedPost();
            const Post& post = kPosts[p.post];
            // Directors and the top post sit at head office without a draw. People of head-office
            // departments are placed there 85 times in 100 and otherwise by weight, where London
            // can come up again, so about 90 in 100 end up there.
            p.location = (post.level <= 1 || (kDepartments[post.department].headOffice && chance(85)))
                             ? 0
                             : weightedLocation();
            p.male = chance(post.department == 7 || post.department == 8 ? 70 : 48);
            p.firstName = p.male ? pickText(kMaleNames) : pickText(kFemaleNames);
            p.surname = pickText(kSurnames);
            // Rises six years for each level above staff: 18 for staff, 24 for supervisors, 42 for
            // the top post. The years drawn below stop at 64 and the extra days at 364, so nobody
            // has reached 65 on kAsOf.
            const int minimumAge = 18 + 6 * (4 - post.level);
            p.birth = kAsOf.addYears(-(minimumAge + pick(65 - minimumAge))).addDays(-pick(365));
            const QDate earliest = qMax(p.birth.addYears(18), kAsOf.addYears(-30));
            const int span = static_cast<int>(earliest.daysTo(kAsOf.addDays(-14)));
            // Starts keep at least two weeks clear of kAsOf unless the earliest day is itself
            // later than that. Then span is not above zero, qMax makes it 1 and the person starts
            // on the earliest day: somebody who turns 18 on kAsOf starts that day.
            p.started = earliest.addDays(pick(qMax(span, 1)));
            // Only staff are part-time or fixed-term. The second chance is drawn after the first
            // has failed, so it applies to 4 in 100 of the remaining 85, about 3.4 in 100 of
            // staff.
            p.employType = post.level == 4 && chance(15)  ? kPartTime
                           : post.level == 4 && chance(4) ? kFixedTerm
                                                          : kFullTime;
            // The 400 days make the range in the next step work: leaving falls 180 days after the
            // start at the earliest and two days before kAsOf at the latest. With 401 days of
            // service the draw is from 220 values and gives day 180 to 399.
            p.leaver = post.level == 4 && p.started.daysTo(kAsOf) > 400 && chance(7);
            if (p.leaver)
                p.left = p.started.addDays(180 + pick(static_cast<int>(p.started.daysTo(kAsOf)) - 181));
            if (p.employType == kFixedTerm) {
                // Contracts are renewed term by term; most fixed-term leavers go when theirs ends.
                // A current term runs past the day the demo is made, as the demo's diaries and
                // absences are dated from it: one ended would be a leaver without leaving.
                const QDate last = p.leaver ? p.left : qMax(kAsOf, QDate::currentDate());
                // A start on 10 June 2020 and leaving on 1 February 2023 give terms ending in June
                // 2022 and June 2024, and the second is kept. For somebody still employed the end
                // depends on the current date too, so a later run can store a later one.
                p.fixedTermEnd = p.started.addYears(2);
                while (p.fixedTermEnd < last)
                    p.fixedTermEnd = p.fixedTermEnd.addYears(2);
                // Moves the leaving day on to the end of the term, which is what leavingReason
                // later compares to report the end of a contract. A term that ends after kAsOf is
                // left alone, so nobody leaves after that day.
                if (p.leaver && p.fixedTermEnd <= kAsOf && chance(60))
                    p.left = p.fixedTermEnd;
            }
            planJobs(p);
        }
        // Managers are the current holders of the post above; a post with no holder
        // passes the link further up.
        m_holders.assign(static_cast<size_t>(count(kPosts)), {});
        // Only people still employed count as holders. Leavers are drawn from staff alone, so
        // managers and supervisors stay in the list; leavers still get a manager from it below.
        for (const Person& p : m_people)
            if (!p.leaver)
                m_holders[static_cast<size_t>(p.post)].push_back(p.id);
        for (Person& p : m_people) {
            int above = postIndex(kPosts[p.post].reportsTo);
            // Follows the reporting line one post at a time until a post has a holder. Each step
            // finds the next row of kPosts by name, so a circle in the reportsTo names could keep
            // this from ending.
            while (above >= 0 && m_holders[static_cast<size_t>(above)].empty())
                above = postIndex(kPosts[above].reportsTo);
            if (above >= 0) {
                const std::vector<int>& holders = m_holders[static_cast<size_t>(above)];
                // Spreads people over the holders by the remainder of the id: with three holders,
                // employee 40 gets the one at index 1. It uses no draw.
                p.reportsTo = holders[static_cast<size_t>(p.id) % holders.size()];
            }
        }
    }

    // A staff post of the same department for the job before a promotion, or -1.
    int earlierPost(int post)
    {
        // Candidates are the other staff posts of the department. The executive department has one
        // staff post, so its holder finds none and the answer is -1 with nothing drawn.
        std::vector<int> candidates;
        for (int i = 0; i < count(kPosts); ++i)
            if (i != post && kPosts[i].department == kPosts[post].department && kPosts[i].level == 4 &&
                kPosts[i].level >= kPosts[post].level)
                candidates.push_back(i);
        if (candidates.empty())
            return -1;
        return candidates[static_cast<size_t>(pick(static_cast<int>(candidates.size())))];
    }

    void planJobs(Person& p)
    {
        // A fixed-term employee's current job and pay end with his term, as the record window
        // keeps them.
        const QDate end = p.leaver ? p.left : p.employType == kFixedTerm ? p.fixedTermEnd : QDate();
        const QDate last = p.leaver ? p.left : kAsOf;
        const int tenure = static_cast<int>(p.started.daysTo(last));
        const int level = kPosts[p.post].level;
        int previous = -1;
        // With more than three years of service, managers and supervisors come from a staff post,
        // and a quarter of staff have changed posts. Directors and the top post keep one job
        // throughout.
        if (tenure > 3 * 365 && ((level >= 2 && level <= 3) || (level == 4 && chance(25))))
            previous = earlierPost(p.post);
        const bool fullTime = p.employType != kPartTime;
        const double hours = fullTime ? 37.5 : 20.0;
        const int department = kPosts[p.post].department;
        // Only customer services, production and the warehouse draw a shift; the others work days
        // without using a draw. Both jobs of a person get the same shift and hours.
        const QString shift = (department == 6 || department == 7 || department == 8) ? pickText(kShifts)
                                                                                      : QStringLiteral("Day");
        if (previous >= 0) {
            // The move comes after 30 to 69 percent of the service. The multiplication goes first
            // to keep the fraction in whole numbers: 2000 days and a draw of 20 give 2000 * 50 /
            // 100, day 1000. The first job ends the day before, so the two do not overlap.
            const QDate moved = p.started.addDays(tenure * (30 + pick(40)) / 100);
            JobRow first{previous, p.started, moved.addDays(-1), shift, hours, {}};
            planPay(first, QStringLiteral("New starter"), nullptr);
            JobRow second{p.post, moved, end, shift, hours, {}};
            // The last pay of the first job is the yardstick for the second. It has to be read
            // here, before first is moved into p.jobs below, which leaves its pay list empty.
            planPay(second, level == 4 ? QStringLiteral("Change of post") : QStringLiteral("Promotion"),
                    &first.pay.back());
            p.jobs.push_back(std::move(first));
            p.jobs.push_back(std::move(second));
        } else {
            JobRow only{p.post, p.started, end, shift, hours, {}};
            planPay(only, QStringLiteral("New starter"), nullptr);
            p.jobs.push_back(std::move(only));
        }
    }

    // Pay rises about once a year inside the job's band, until the band's top: staff move
    // up the grades of their band, the others by a percentage. A new job never pays less
    // than the one before it.
    void planPay(JobRow& job, const QString& firstReason, const PayRow* before)
    {
        const Post& post = kPosts[job.post];
        const Band& band = kBands[post.band];
        // Filled only for staff, with the positions in kGrades of the band's grades from low to
        // high. Whether grade below is -1 then decides between fixed grades and free amounts for
        // the rest of the method.
        std::vector<int> grades;
        if (post.level == 4)
            for (int g = 0; g < count(kGrades); ++g)
                if (kGrades[g].band == post.band)
                    grades.push_back(g);
        int grade = -1;
        double pay = 0;
        if (!grades.empty()) {
            // Starts on one of the band's two lowest grades, then climbs while the amount is below
            // the pay before and a higher grade remains. After 31000, a draw of GRADE 4 at 27000
            // goes up to GRADE 5 at 31000 and stops.
            grade = pick(qMin(2, static_cast<int>(grades.size())));
            while (before && grade + 1 < static_cast<int>(grades.size()) &&
                   kGrades[grades[static_cast<size_t>(grade)]].amount < before->pay)
                ++grade;
            pay = kGrades[grades[static_cast<size_t>(grade)]].amount;
        } else if (before) {
            // A rise of 8 percent, rounded to whole hundreds and held inside the band. From 35500
            // it gives 38340, rounded to 38300, for a supervisor; a manager's band begins at
            // 42000, so there the lower limit is paid.
            pay = qBound(band.lower, qRound(before->pay * 1.08 / 100.0) * 100.0, band.upper);
        } else {
            // Starts in the lower half of the band in steps of 500: for 42000 to 70000 the draw is
            // 0 to 27, giving 42000 to 55500.
            pay = band.lower + 500.0 * pick(static_cast<int>((band.upper - band.lower) / 1000));
        }
        // Rises come until the company's day, not into a fixed term still to run.
        const QDate last = job.to.isValid() ? qMin(job.to, kAsOf) : kAsOf;
        QDate from = job.from;
        QString reason = firstReason;
        // The loop writes one pay row each time round and settles whether another follows. A row
        // starts with the job's end and gets an earlier one only if a rise cuts it short, so the
        // last row ends with the job, or stays open.
        for (;;) {
            PayRow row{from, job.to, pay,
                       grade >= 0 ? text(kGrades[grades[static_cast<size_t>(grade)]].code) : QString(),
                       reason};
            const QDate next = from.addDays(330 + pick(120));
            double raised = pay;
            // The next grade for staff, or 2 to 4 percent rounded to hundreds for the others:
            // 50000 at 3 percent becomes 51500. At the top grade or the band's upper limit raised
            // stays equal to pay, and that ends the loop.
            if (grade >= 0 && grade + 1 < static_cast<int>(grades.size()))
                raised = kGrades[grades[static_cast<size_t>(grade + 1)]].amount;
            else if (grade < 0)
                raised = qMin(band.upper, qRound(pay * (1.02 + pick(3) / 100.0) / 100.0) * 100.0);
            const bool rises = next <= last && raised > pay;
            if (rises)
                row.to = next.addDays(-1);
            job.pay.push_back(row);
            if (!rises)
                break;
            from = next;
            pay = raised;
            if (grade >= 0)
                ++grade;
            reason = QStringLiteral("Annual review");
        }
    }

    QSet<QString> existingKeys(const QString& table, const QString& column)
    {
        QSet<QString> keys;
        OdbcStatement st(m_db);
        st.execDirect(m_db.rewrite(QStringLiteral("SELECT [%1] FROM [%2]").arg(column, table)));
        while (st.fetch())
            keys.insert(st.getText(1).toLower());
        return keys;
    }

    // Inserts the rows whose key (the first value) the table does not hold yet.
    void ensureRows(const QString& table, const QStringList& columns,
                    const std::vector<std::vector<QVariant>>& rows)
    {
        // A row already in the table is left as it is, even if its other columns differ. added
        // catches repeats within the list, which the table cannot show yet: Mr stands four times
        // in kTitlesMale and is inserted once. Keys are compared in lower case. The flush at the
        // end makes the rows visible to the next call, as for Dr in the two title lists.
        const QSet<QString> keys = existingKeys(table, columns.first());
        Inserter insert(m_db, table, columns);
        QSet<QString> added;
        for (const std::vector<QVariant>& row : rows) {
            const QString key = row.front().toString().toLower();
            if (keys.contains(key) || added.contains(key))
                continue;
            insert.insert(row);
            added.insert(key);
        }
        insert.flush();
    }

    template <size_t N> void ensureCodes(const QString& table, const char* const (&codes)[N])
    {
        std::vector<std::vector<QVariant>> rows;
        for (const char* code : codes)
            rows.push_back({text(code)});
        ensureRows(table, {QStringLiteral("keyfield")}, rows);
    }

    // A payroll export profile at the company's pay frequency, so that a newcomer can try the
    // export: the fields a payroll commonly takes for a starter, a change, a leaver and a
    // deletion.
    void writePayrollProfile()
    {
        const QString name = QStringLiteral("Annual Payroll");
        // The header stands for the whole profile. The lines are inserted without a check of their
        // own, so going on when the header exists would add them a second time.
        if (existingKeys(QStringLiteral("v-ProfileHeader"), QStringLiteral("Name")).contains(name.toLower()))
            return;
        ensureRows(QStringLiteral("v-ProfileHeader"), {QStringLiteral("Name"), QStringLiteral("Frequency")},
                   {{name, kAnnually}});
        static const std::pair<const char*, const char*> kLines[] = {
            {"N", "[Employee].[PayrollID]"}, {"N", "[Employee].[Surname]"},   {"N", "[Employee].[Firstname]"},
            {"N", "[Employee].[dob]"},       {"N", "[Employee].[NIno]"},      {"N", "[Employee].[dateemploy]"},
            {"N", "[e-payhist].[pay]"},      {"N", "[e-jobs].[position]"},    {"U", "[Employee].[PayrollID]"},
            {"U", "[Employee].[Surname]"},   {"U", "[Employee].[Firstname]"}, {"U", "[e-payhist].[pay]"},
            {"U", "[e-jobs].[position]"},    {"L", "[Employee].[PayrollID]"}, {"L", "[Employee].[dateleft]"},
            {"D", "[Employee].[PayrollID]"}, {"D", "[Employee].[Surname]"}};
        Inserter lines(m_db, QStringLiteral("v-ProfileLines"),
                       {"Name", "Category", "Field", "Order"});
        // Counts the lines of each category separately, a missing category starting from 0, so N
        // gets 1 to 8, U 1 to 5, and L and D 1 and 2 each.
        QHash<QString, int> order;
        for (const auto& [category, field] : kLines)
            lines.insert({name, text(category), text(field), ++order[text(category)]});
        lines.flush();
    }

    void writeCodes()
    {
        writePayrollProfile();
        ensureCodes(QStringLiteral("v-title"), kTitlesMale);
        ensureCodes(QStringLiteral("v-title"), kTitlesFemale);
        ensureCodes(QStringLiteral("v-status"), kStatuses);
        ensureCodes(QStringLiteral("v-nationality"), kNationalities);
        ensureCodes(QStringLiteral("v-ethnic"), kEthnicOrigins);
        ensureCodes(QStringLiteral("v-religion"), kReligions);
        ensureCodes(QStringLiteral("v-hometype"), kHomeTypes);
        ensureCodes(QStringLiteral("v-relation"), kRelations);
        ensureCodes(QStringLiteral("v-leavereas"), kLeavingReasons);
        // Spelt as in kFullTime, kPartTime and kFixedTerm, which go into the employees' rows; a
        // change to one has to be made in both.
        const char* const employTypes[] = {"Full Time", "Part Time", "Fixed Term"};
        ensureCodes(QStringLiteral("v-employtype"), employTypes);
        const char* const periods[] = {"Annually"};
        ensureCodes(QStringLiteral("v-period"), periods);
        ensureRows(QStringLiteral("vHolYearProfiles"), {QStringLiteral("keyfield")}, {{kHolidayProfile}});
        // A new user is given an access profile: the company has one without restrictions.
        ensureRows(QStringLiteral("v-profile"), {QStringLiteral("Profile"), QStringLiteral("ProfileDesc")},
                   {{QStringLiteral("Full Access"), QStringLiteral("No restrictions")}});
        // A new site asks for both analysis codes on every training cost: the company has a few.
        ensureRows(QStringLiteral("ValidAnalysisCode1"), {QStringLiteral("AnalysisCode1"), QStringLiteral("InUse")},
                   {{QStringLiteral("Head Office"), true}, {QStringLiteral("Branches"), true}});
        ensureRows(QStringLiteral("ValidAnalysisCode2"), {QStringLiteral("AnalysisCode2"), QStringLiteral("InUse")},
                   {{QStringLiteral("Courses"), true}, {QStringLiteral("Travel"), true}});

        std::vector<std::vector<QVariant>> rows;
        for (const char* shift : kShifts)
            rows.push_back({text(shift), text(shift), true});
        ensureRows(QStringLiteral("v-shift"),
                   {QStringLiteral("ShiftCode"), QStringLiteral("Description"), QStringLiteral("InUse")},
                   rows);
        rows.clear();
        for (const Department& d : kDepartments)
            rows.push_back({text(d.code), text(d.description), true});
        ensureRows(QStringLiteral("v-dept"),
                   {QStringLiteral("DeptCode"), QStringLiteral("DeptDesc"), QStringLiteral("InUse")}, rows);
        rows.clear();
        for (const Location& l : kLocations)
            rows.push_back({text(l.code), text(l.description), true});
        ensureRows(QStringLiteral("v-loc"),
                   {QStringLiteral("LocCode"), QStringLiteral("LocDesc"), QStringLiteral("InUse")}, rows);
        rows.clear();
        for (const Band& b : kBands)
            rows.push_back({text(b.code), text(b.description), b.lower, b.upper, true, kAnnually});
        ensureRows(QStringLiteral("v-salaryband"),
                   {QStringLiteral("salaryband"), QStringLiteral("description"),
                    QStringLiteral("lowersalarylimit"), QStringLiteral("uppersalarylimit"),
                    QStringLiteral("inuse"), QStringLiteral("payperiod")},
                   rows);
        rows.clear();
        for (const Grade& g : kGrades)
            rows.push_back({text(g.code), text(g.description), true, g.amount, kAnnually});
        ensureRows(QStringLiteral("v-salarygrade"),
                   {QStringLiteral("GradeCode"), QStringLiteral("Description"), QStringLiteral("InUse"),
                    QStringLiteral("SalaryAmount"), QStringLiteral("PayPeriod")},
                   rows);
        rows.clear();
        // A post has room for its current holders, and at least one place; most have room
        // to hire or promote into, as a real company's establishment has, and one in five
        // is full, so the refusal can be seen too.
        for (int i = 0; i < count(kPosts); ++i) {
            const Post& post = kPosts[i];
            const int holders = static_cast<int>(m_holders[static_cast<size_t>(i)].size());
            // 57 machine operators, at index 31, give 5 vacancies and a number of 62. Accountants
            // are at index 4, so they have no vacancy, and 12 holders give 12. Posts with fewer
            // than 20 holders get one vacancy unless they are full.
            const int vacancies = i % 5 == 4 ? 0 : qMax(1, holders / 10);
            // The top post has no name above it and gets a single space instead of an empty text.
            // A full post without holders still gets one place from qMax.
            rows.push_back({text(post.name), post.reportsTo[0] ? text(post.reportsTo) : QStringLiteral(" "),
                            qMax(1, holders + vacancies), 1, true});
        }
        ensureRows(QStringLiteral("v-position"),
                   {QStringLiteral("keyfield"), QStringLiteral("reportsto"), QStringLiteral("number"),
                    QStringLiteral("shares"), QStringLiteral("inuse")},
                   rows);
    }

    char letter()
    {
        static const char allowed[] = "ABCDEFGHJKLMNOPRSTUVWXY"; // never I, Q or Z
        return allowed[pick(static_cast<int>(sizeof allowed) - 1)];
    }

    // The last decimal digit of a number that is not negative. Callers divide first to reach the
    // others: for 47, n / 100, n / 10 and n give 0, 4 and 7.
    static char digit(int n) { return static_cast<char>('0' + n % 10); }

    // Telephone numbers, postcodes and the like are put together by hand: a large company
    // needs hundreds of thousands of them, and formatting them with QString::arg costs as
    // much as storing them.
    QString phone(const Location& l)
    {
        // Three digits with leading zeros follow the prefix, which leaves a thousand numbers for
        // each location, so a large company repeats them. last has no closing zero byte, so its
        // length is passed.
        const int n = pick(1000);
        const char last[] = {digit(n / 100), digit(n / 10), digit(n)};
        return QLatin1String(l.dialling) + QLatin1String(last, 3);
    }

    QString postcode(const Location& l)
    {
        // Twenty letters, the number the two draws use. The result is the area, a space, a digit
        // and two letters, such as M14 3BD.
        static const char letters[] = "ABDEFGHJLNPQRSTUWXYZ";
        char inward[] = " 0AA";
        inward[1] = digit(pick(10));
        inward[2] = letters[pick(20)];
        inward[3] = letters[pick(20)];
        return QLatin1String(l.postcodeArea) + QLatin1String(inward, 4);
    }

    QString mobile()
    {
        const int n = pick(1000);
        const char last[] = {digit(n / 100), digit(n / 10), digit(n)};
        return QLatin1String("07700 900") + QLatin1String(last, 3);
    }

    // A British driving licence number: surname, date of birth (months of women plus 50),
    // initials, then check characters.
    QString licenceNumber(const Person& p, const QString& middle)
    {
        // Built in place without a closing zero byte, so the length goes with it at the end. A
        // woman named O'Connor born on 12 July 1985 gets OCONN, then 8, 57, 12 and 5: the year's
        // tens, the month with 50 added, the day and the year's last digit. Lee is filled up to
        // LEE99.
        char s[16];
        int n = 0;
        for (const QChar c : p.surname) {
            const char u = c.toUpper().toLatin1();
            if (n < 5 && u >= 'A' && u <= 'Z')
                s[n++] = u;
        }
        while (n < 5)
            s[n++] = '9';
        const int month = p.birth.month() + (p.male ? 0 : 50);
        s[5] = digit(p.birth.year() / 10);
        s[6] = digit(month / 10);
        s[7] = digit(month);
        s[8] = digit(p.birth.day() / 10);
        s[9] = digit(p.birth.day());
        s[10] = digit(p.birth.year());
        s[11] = p.firstName.at(0).toUpper().toLatin1();
        s[12] = middle.isEmpty() ? '9' : middle.at(0).toUpper().toLatin1();
        s[13] = digit(pick(10));
        s[14] = letter();
        s[15] = letter();
        return QString::fromLatin1(s, sizeof s);
    }

    // A number plate of the current style for a car first registered on the date (from
    // March 2002): region, half-year of registration, three letters.
    QString registration(const Location& l, const QDate& registered)
    {
        // The year runs from March, and 50 is added for its second half. April 2015 gives 15,
        // October 2015 gives 65, and January 2015 still belongs to 2014 and gives 64.
        const int year = registered.month() < 3 ? registered.year() - 1 : registered.year();
        const int age = year % 100 + (registered.month() >= 3 && registered.month() < 9 ? 0 : 50);
        char s[] = "AA00 AAA";
        s[0] = l.plate;
        s[1] = letter();
        s[2] = digit(age / 10);
        s[3] = digit(age);
        for (int i = 5; i < 8; ++i)
            s[i] = letter();
        return QString::fromLatin1(s, sizeof s - 1);
    }

    // A day between the two, both included.
    QDate dayBetween(const QDate& first, const QDate& last)
    {
        // The 1 added brings the last day into the draw. If last lies before first, qMax leaves
        // one choice and the result is first.
        return first.addDays(pick(qMax(1, static_cast<int>(first.daysTo(last)) + 1)));
    }

    struct Surgery
    {
        QString name;
        QString street;
        QString postcode;
        QString telephone;
        QString telephone2; // empty when the practice has one line
        std::vector<QString> doctors;
    };

    // The branch of one bank in one town; the bank is known by its place in the list, the same as
    // in kBanks.
    struct Branch
    {
        QString street;
        QString postcode;
        QString sortCode;
    };

    // The doctors' surgeries and bank branches of each town, which people there share.
    void planPlaces()
    {
        // Goes through kLocations and kBanks in order and appends, so m_surgeries[p.location] and
        // m_branches[p.location][bank] need no search.
        for (const Location& l : kLocations) {
            std::vector<Surgery> surgeries;
            for (int i = 0; i < kSurgeriesPerLocation; ++i) {
                Surgery s{pickText(kSurgeries),
                          QStringLiteral("%1 %2").arg(1 + pick(120)).arg(pickText(kStreets)),
                          postcode(l),
                          phone(l),
                          chance(40) ? phone(l) : QString(),
                          {}};
                for (int d = 0; d < kDoctorsPerSurgery; ++d) {
                    const QString initial =
                        (chance(50) ? pickText(kMaleNames) : pickText(kFemaleNames)).left(1);
                    s.doctors.push_back(QStringLiteral("Dr ") + initial + QLatin1Char(' ') +
                                        pickText(kSurnames));
                }
                surgeries.push_back(std::move(s));
            }
            m_surgeries.push_back(std::move(surgeries));
            std::vector<Branch> branches;
            // Sort codes are three pairs of digits with leading zeros: prefix 7 with draws 3 and
            // 45 gives 07-03-45.
            for (const Bank& b : kBanks)
                branches.push_back({QStringLiteral("%1 %2").arg(1 + pick(90)).arg(pickText(kBranchStreets)),
                                    postcode(l),
                                    QStringLiteral("%1-%2-%3")
                                        .arg(b.sortPrefix, 2, 10, QLatin1Char('0'))
                                        .arg(pick(100), 2, 10, QLatin1Char('0'))
                                        .arg(pick(100), 2, 10, QLatin1Char('0'))});
            m_branches.push_back(std::move(branches));
        }
    }

    // Used for relatives and also for the employee's own home, where only the address, town,
    // postcode and home telephone are filled in.
    struct Kin
    {
        QString name;
        QString relation;
        QString address;
        QString town;
        QString postcode;
        QString homePhone;
        QString workPhone;
    };

    // A next of kin. A spouse or partner shares the employee's home, and so does the family
    // of someone living with them; other family lives anywhere, both parents together. A
    // married woman's family, and some sisters, have other surnames.
    Kin nextOfKin(const Person& p, bool married, const QString& relation, const Kin& home, bool withFamily,
                  const Kin* otherParent)
    {
        // Decides which list the first name comes from. A spouse or partner is named from the list
        // the employee was not.
        const bool man = relation == QLatin1String("Father") || relation == QLatin1String("Brother") ||
                         (relation == QLatin1String("Spouse") && !p.male) ||
                         (relation == QLatin1String("Partner") && !p.male);
        const bool couple = relation == QLatin1String("Spouse") || relation == QLatin1String("Partner");
        const bool otherSurname = relation == QLatin1String("Partner") || (!couple && !p.male && married) ||
                                  (relation == QLatin1String("Sister") && chance(30));
        Kin kin;
        // Copies the whole of home or of the other parent; the name, relation and work telephone
        // are then set below, so only the address parts and the home telephone remain shared.
        if (couple || withFamily) {
            kin = home;
        } else if (otherParent) {
            kin = *otherParent;
        } else {
            const Location& l = kLocations[weightedLocation()];
            kin.address = QStringLiteral("%1 %2").arg(1 + pick(180)).arg(pickText(kStreets));
            kin.town = text(l.town);
            kin.postcode = postcode(l);
            kin.homePhone = phone(l);
        }
        const QString firstName = man ? pickText(kMaleNames) : pickText(kFemaleNames);
        kin.name = firstName + QLatin1Char(' ') + (otherSurname ? pickText(kSurnames) : p.surname);
        kin.relation = relation;
        const bool isParent = relation == QLatin1String("Mother") || relation == QLatin1String("Father");
        kin.workPhone = chance(isParent ? 25 : 60) ? phone(kLocations[weightedLocation()]) : QString();
        return kin;
    }

    // Only the old retire, and only the end of a fixed term ends a contract.
    QString leavingReason(const Person& p)
    {
        // Tested first, so a fixed term that ran out is not reported as a retirement. planPeople
        // moves left to fixedTermEnd for many of these.
        if (p.employType == kFixedTerm && p.left == p.fixedTermEnd)
            return QStringLiteral("End of Contract");
        if (p.birth.addYears(60) <= p.left && chance(70))
            return QStringLiteral("Retired");
        const char* const reasons[] = {"Resigned", "Resigned", "Resigned",   "Resigned",
                                       "Resigned", "Resigned", "Relocation", "Dismissed"};
        return pickText(reasons);
    }

    QString leavingNote(const Person& p, const QString& reason)
    {
        std::vector<const char*> notes;
        for (const LeavingNote& n : kLeavingNotes)
            if (reason == QLatin1String(n.reason))
                notes.push_back(n.note);
        if (notes.empty())
            return QString();
        QString note = text(notes[static_cast<size_t>(pick(static_cast<int>(notes.size())))]);
        // Whole years of 365 days: 4000 days of service give 10. Only a text that has %1 goes
        // through arg, as Qt warns when there is no marker to replace.
        return note.contains(QLatin1String("%1")) ? note.arg(p.started.daysTo(p.left) / 365) : note;
    }

    // What the company paid to recruit someone, for the people recruited in the last ten
    // years; an agency takes a share of the first salary.
    double recruitCost(const Person& p, const QString& recruitedBy)
    {
        if (p.started < kAsOf.addYears(-10))
            return 0;
        // 15 to 20 percent of the first pay, rounded to the nearest 50: 21500 at 18 percent is
        // 3870, which is 77.4 steps and becomes 3850.
        if (recruitedBy == QLatin1String("Recruitment Agency"))
            return qRound(p.jobs.front().pay.front().pay * (15 + pick(6)) / 100.0 / 50.0) * 50.0;
        if (recruitedBy == QLatin1String("Advertisement"))
            return 250.0 + 50.0 * pick(26);
        if (recruitedBy == QLatin1String("Internet"))
            return 100.0 + 25.0 * pick(21);
        if (recruitedBy == QLatin1String("Employee Referral"))
            return chance(50) ? 250.0 : 500.0;
        return 0;
    }

    void writePeople()
    {
        // The order here is the order of the values passed to employee.insert below. The two lists
        // have to be changed together, as a value is matched to its column by position only.
        const QStringList employeeColumns = {"empid",
                                             "Surname",
                                             "Firstname",
                                             "Middle Names",
                                             "title",
                                             "dob",
                                             "status",
                                             "sex",
                                             "NIno",
                                             "Nochild",
                                             "disabled",
                                             "regdisno",
                                             "nationality",
                                             "ethnic",
                                             "religion",
                                             "drivlic",
                                             "licno",
                                             "carown",
                                             "Carregno",
                                             "homeadd1",
                                             "homeadd2",
                                             "homepost",
                                             "homephone",
                                             "homeemail",
                                             "hometype",
                                             "dateemploy",
                                             "left",
                                             "dateleft",
                                             "leavereas",
                                             "leavenotes",
                                             "reemploy",
                                             "employtype",
                                             "holdays",
                                             "howrecruit",
                                             "recruit cost",
                                             "intextno",
                                             "coemail",
                                             "pensche",
                                             "pendateelig",
                                             "pendatejoin",
                                             "phi",
                                             "phidetails",
                                             "cocar",
                                             "cocarreg",
                                             "cocarmake",
                                             "perspetrol",
                                             "paidbonus",
                                             "portphone",
                                             "portno",
                                             "commissiondets",
                                             "otherbens",
                                             "bankname",
                                             "bankadd1",
                                             "bankadd2",
                                             "bankpost",
                                             "banksort",
                                             "bankacc",
                                             "nok1name",
                                             "nok1rel",
                                             "nok1address1",
                                             "nok1address2",
                                             "nok1post",
                                             "nok1homeph",
                                             "nok1workph",
                                             "nok2name",
                                             "nok2rel",
                                             "nok2address1",
                                             "nok2address2",
                                             "nok2post",
                                             "nok2homeph",
                                             "nok2workph",
                                             "LocCode",
                                             "DeptCode",
                                             "SecLevel",
                                             "ReportsTo",
                                             "FixedTermEndDate",
                                             "WDSunday",
                                             "WDMonday",
                                             "WDTuesday",
                                             "WDWednesday",
                                             "WDThursday",
                                             "WDFriday",
                                             "WDSaturday",
                                             "KnownAs",
                                             "BankAccountName",
                                             "DoctorsName",
                                             "SurgeryAddress1",
                                             "SurgeryAddress2",
                                             "SurgeryTelephone",
                                             "SurgeryTelephone2",
                                             "PayrollID",
                                             "IncludeInPayroll",
                                             "HolProfile"};
        // Each table fills batches of its own size, 21 employees but 285 jobs or pay rows at a
        // time, so a job or pay row can be sent before its employee's.
        Inserter employee(m_db, QStringLiteral("Employee"), employeeColumns);
        Inserter employee2(m_db, QStringLiteral("Employee2"),
                           {"empid", "SurgeryAddress3", "SurgeryPostcode", "MedicalNotes"});
        Inserter job(m_db, QStringLiteral("e-jobs"),
                     {"empid", "datefrom", "dateto", "position", "HoursPerWeek", "Shift", "SalaryBand"});
        Inserter pay(m_db, QStringLiteral("e-payhist"),
                     {"empid", "datefrom", "dateto", "changereason", "pay", "GradeCode", "period"});

        const QString yes = QStringLiteral("Yes");
        const QString no = QStringLiteral("No");
        const QDate firstPlates(2002, 3, 1);
        for (const Person& p : m_people) {
            const Post& post = kPosts[p.post];
            const QLatin1String postName(post.name);
            const Location& home = kLocations[p.location];
            const bool partTime = p.employType == kPartTime;
            const bool sales = post.department == 4;
            const QDate last = p.leaver ? p.left : kAsOf;

            const QString title = p.male ? pickText(kTitlesMale) : pickText(kTitlesFemale);
            const QString middle =
                chance(40) ? (p.male ? pickText(kMaleNames) : pickText(kFemaleNames)) : QString();
            const QString status = chance(55) ? QStringLiteral("Married") : pickText(kStatuses);
            const bool married = status == QLatin1String("Married");
            const bool disabled = chance(4);
            const bool licence = chance(80);
            const bool carOwner = chance(licence ? 85 : 5);

            // The employee's own home, which the next of kin may share.
            Kin self;
            self.address = QStringLiteral("%1 %2").arg(1 + pick(180)).arg(pickText(kStreets));
            self.town = text(home.town);
            self.postcode = postcode(home);
            self.homePhone = phone(home);
            const QString homeType = pickText(kHomeTypes);
            const bool withFamily = homeType == QLatin1String("Living with Family");
            const char* const family[] = {"Mother", "Father", "Sister", "Brother"};
            // A civil partnership counts as having a spouse, but married stays false for it, and
            // that is what nextOfKin uses for surnames. Of the rest, the cohabiting and 15 in 100
            // others have a partner.
            const bool spouse = married || status == QLatin1String("Civil Partnership");
            const bool partner = !spouse && (status == QLatin1String("Cohabiting") || chance(15));
            const QString firstRelation =
                (spouse || partner) && chance(85)
                    ? (spouse ? QStringLiteral("Spouse") : QStringLiteral("Partner"))
                    : pickText(family);
            const Kin kin1 = nextOfKin(p, married, firstRelation, self, withFamily, nullptr);
            Kin kin2;
            // kin2 stays empty for the other 55 in 100, and textOrNull stores its parts as NULL.
            if (chance(45)) {
                QString relation = pickText(family);
                // Draws again until the relation differs from the first, so nobody has two
                // mothers. If the first is Father and this is Mother, kin1's address is passed on
                // for them to share, unless withFamily puts both in the employee's home.
                while (relation == firstRelation)
                    relation = pickText(family);
                const bool parents =
                    (relation == QLatin1String("Mother") && firstRelation == QLatin1String("Father")) ||
                    (relation == QLatin1String("Father") && firstRelation == QLatin1String("Mother"));
                kin2 = nextOfKin(p, married, relation, self, withFamily, parents ? &kin1 : nullptr);
            }

            const QString login =
                (p.firstName + QLatin1Char('.') + p.surname).toLower().remove(QLatin1Char('\''));
            // The e-mail boxes of the employee screens take 30 characters.
            const QString homeEmail =
                login.size() <= 18 ? login
                                   : (p.firstName.left(1) + p.surname).toLower().remove(QLatin1Char('\'')) +
                                         QString::number(p.birth.year() % 100);
            const QString workEmail =
                (p.firstName.left(1) + QLatin1Char('.') + p.surname).toLower().remove(QLatin1Char('\''));

            const QString leaveReason = p.leaver ? leavingReason(p) : QString();
            const QString leaveNote = p.leaver && chance(60) ? leavingNote(p, leaveReason) : QString();
            const bool reemploy = p.leaver && leaveReason != QLatin1String("Dismissed") && chance(80);
            const QString recruitedBy = pickText(kRecruitedBy);

            // Everyone becomes eligible for the pension three months in; most join then.
            const QDate eligible = p.started.addMonths(3);
            // Somebody who started less than three months before kAsOf is not in the scheme. Of
            // those who join, 80 in 100 do so on the first day and the others on a day up to last.
            const bool pension = eligible <= last && chance(70);
            const QDate joined = !pension ? QDate() : chance(80) ? eligible : dayBetween(eligible, last);

            // Directors, most managers and the sales force drive company cars, replaced
            // every few years.
            const bool companyCar = post.level <= 1 || (post.level == 2 && chance(60)) ||
                                    (postName == QLatin1String("Sales Executive") && chance(85));
            // The car is at most four years old on last, no older than the employment and not
            // before firstPlates; the latest of the three is the first day of the draw.
            const QString companyCarReg =
                companyCar
                    ? registration(home,
                                   dayBetween(qMax(qMax(firstPlates, p.started), last.addYears(-4)), last))
                    : QString();
            const QString companyCarMake = !companyCar       ? QString()
                                           : post.level <= 1 ? pickText(kDirectorsCars)
                                                             : pickText(kCars);
            const bool companyPhone = post.level <= 2 || postName == QLatin1String("Sales Executive") ||
                                      postName == QLatin1String("Systems Administrator") ||
                                      postName == QLatin1String("Maintenance Engineer");
            const bool health = post.level <= 2 || chance(6);
            const QString healthCover =
                !health           ? QString()
                : post.level <= 1 ? QStringLiteral("Family cover, paid by the company")
                : post.level == 2 ? QStringLiteral("Employee and partner, paid by the company")
                                  : pickText(kHealthCover);
            const QString commission = postName == QLatin1String("Sales Executive") ? pickText(kCommissions)
                                       : sales && post.level <= 2
                                           ? QStringLiteral("1% of team sales over target")
                                           : QString();
            const QString otherBenefits = post.level <= 1
                                              ? QStringLiteral("Life assurance at four times salary")
                                          : chance(12) ? pickText(kOtherBenefits)
                                                       : QString();

            // One number serves twice, for the bank's name and for its branch in the employee's
            // town.
            const int bank = pick(count(kBanks));
            const Branch& branch = m_branches[static_cast<size_t>(p.location)][static_cast<size_t>(bank)];
            const bool hasDoctor = chance(70);
            const std::vector<Surgery>& surgeries = m_surgeries[static_cast<size_t>(p.location)];
            const Surgery& surgery = surgeries[static_cast<size_t>(pick(static_cast<int>(surgeries.size())))];
            const QString medicalNotes = disabled    ? pickText(kAdjustments)
                                         : chance(8) ? pickText(kMedicalNotes)
                                                     : QString();

            // The values are evaluated from first to last, so the draws among them follow the
            // list, and moving a column changes later data. For full-time people holdays is 25
            // plus one for each two whole years, up to 5 more: 1825 days are 5 years and give 27.
            // intextno repeats after 8000 people. SecLevel is twice the post's level, with
            // supervisors and staff both at 6.
            employee.insert({
                p.id,
                p.surname,
                p.firstName,
                textOrNull(middle),
                title,
                dateValue(p.birth),
                status,
                p.male,
                QStringLiteral("QQ%1%2")
                    .arg(pick(1000000), 6, 10, QLatin1Char('0'))
                    .arg(QLatin1Char(static_cast<char>('A' + pick(4)))),
                pick(4),
                disabled,
                disabled && chance(75)
                    ? QVariant(QStringLiteral("RD%1").arg(pick(1000000), 6, 10, QLatin1Char('0')))
                    : QVariant(),
                pickText(kNationalities),
                pickText(kEthnicOrigins),
                pickText(kReligions),
                licence,
                licence && chance(90) ? QVariant(licenceNumber(p, middle)) : QVariant(),
                carOwner,
                carOwner && chance(85) ? QVariant(registration(home, dayBetween(kAsOf.addYears(-15), kAsOf)))
                                       : QVariant(),
                self.address,
                self.town,
                self.postcode,
                self.homePhone,
                homeEmail + QStringLiteral("@example.net"),
                homeType,
                dateValue(p.started),
                p.leaver,
                dateValue(p.left),
                textOrNull(leaveReason),
                textOrNull(leaveNote),
                reemploy,
                p.employType,
                partTime ? 14.0 : 25.0 + qMin(5, static_cast<int>(p.started.daysTo(kAsOf) / 365 / 2)),
                recruitedBy,
                recruitCost(p, recruitedBy),
                QString::number(2000 + p.id % 8000),
                workEmail + QStringLiteral("@example.co.uk"),
                pension,
                dateValue(eligible),
                dateValue(joined),
                health,
                textOrNull(healthCover),
                companyCar,
                textOrNull(companyCarReg),
                textOrNull(companyCarMake),
                companyCar && chance(40),
                post.level <= 2 || sales,
                companyPhone,
                companyPhone || chance(85) ? QVariant(mobile()) : QVariant(),
                textOrNull(commission),
                textOrNull(otherBenefits),
                text(kBanks[bank].name),
                branch.street,
                text(home.town),
                branch.postcode,
                branch.sortCode,
                QStringLiteral("%1").arg(pick(100000000), 8, 10, QLatin1Char('0')),
                kin1.name,
                kin1.relation,
                kin1.address,
                kin1.town,
                kin1.postcode,
                kin1.homePhone,
                textOrNull(kin1.workPhone),
                textOrNull(kin2.name),
                textOrNull(kin2.relation),
                textOrNull(kin2.address),
                textOrNull(kin2.town),
                textOrNull(kin2.postcode),
                textOrNull(kin2.homePhone),
                textOrNull(kin2.workPhone),
                text(home.code),
                text(kDepartments[post.department].code),
                qMin(post.level, 3) * 2,
                p.reportsTo,
                dateValue(p.fixedTermEnd),
                no,
                yes,
                yes,
                yes,
                partTime ? QStringLiteral("1/2 Day") : yes,
                partTime ? no : yes,
                no,
                chance(60) ? knownAs(p.firstName) : QVariant(),
                p.firstName.left(1) + QStringLiteral(" ") + p.surname,
                hasDoctor ? QVariant(surgery.doctors[static_cast<size_t>(pick(kDoctorsPerSurgery))])
                          : QVariant(),
                hasDoctor ? QVariant(surgery.name) : QVariant(),
                hasDoctor ? QVariant(surgery.street) : QVariant(),
                hasDoctor ? QVariant(surgery.telephone) : QVariant(),
                hasDoctor ? textOrNull(surgery.telephone2) : QVariant(),
                QStringLiteral("P%1").arg(p.id, 6, 10, QLatin1Char('0')),
                true,
                kHolidayProfile,
            });
            employee2.insert({p.id, hasDoctor ? QVariant(text(home.town)) : QVariant(),
                              hasDoctor ? QVariant(surgery.postcode) : QVariant(), textOrNull(medicalNotes)});
            for (const JobRow& j : p.jobs) {
                job.insert({p.id, dateValue(j.from), dateValue(j.to), text(kPosts[j.post].name), j.hours,
                            j.shift, text(kBands[kPosts[j.post].band].code)});
                for (const PayRow& r : j.pay)
                    pay.insert({p.id, dateValue(r.from), dateValue(r.to), r.reason, r.pay,
                                textOrNull(r.grade), kAnnually});
            }
        }
        // Sends the rows that did not fill a batch. Inserter does not flush on destruction, so
        // without these calls they would be lost.
        employee.flush();
        employee2.flush();
        job.flush();
        pay.flush();
    }

    CDatabase& m_db;
    const int m_count;
    // Shared by all the draws; its state runs on from planning into writing.
    QRandomGenerator m_rng;
    std::vector<Person> m_people;
    std::vector<std::vector<int>> m_holders;       // current holders' ids per post
    std::vector<std::vector<Surgery>> m_surgeries; // per location
    std::vector<std::vector<Branch>> m_branches;   // per location, then bank
    QHash<const char*, QString> m_texts;
};

} // namespace

// Either the whole company is stored or nothing is. Refusals before the transaction just throw; a
// failure after it has begun, a refused commit included, passes through the catch, which rolls
// back and hands the same exception on.
void Demo::fill(CDatabase& db, int employees)
{
    if (employees < 1)
        throw CDBException(QStringLiteral("The demonstration company needs at least one employee."));
    {
        OdbcStatement st(db);
        st.execDirect(db.rewrite(QStringLiteral("SELECT COUNT(*) FROM [Employee]")));
        if (st.fetch() && st.getText(1).toInt() > 0)
            throw CDBException(
                QStringLiteral("The database already holds employees; the demonstration company "
                               "goes only into a database without them."));
    }
    // Outside the try, as there is nothing to roll back when no transaction was begun.
    if (!db.BeginTrans())
        throw CDBException(db.BeginRefusal());
    try {
        // The company's employees are new employees: their ids are made under the hold every
        // maker of new employees takes (HoldNewEmployeeIds, framework/shared-writes/EmployeeHold.h),
        // which this library cannot call: SQLite's write lock, PostgreSQL's advisory lock.
        // Nobody else can make them meanwhile, so their rows are held.
        for (int id = 1; id <= employees; ++id)
            db.NoteHeld(QStringLiteral("employee:%1").arg(id));
        // Its code lists are made in this same transaction, which no one else writes into
        // meanwhile: every code it names is held (CodeReferences' HoldsCode).
        db.NoteHeld(QStringLiteral("code:*"));
        {
            OdbcStatement hold(db);
            // The UPDATE matches no row; it is there because in SQLite a writing statement takes
            // the write lock, which stays until the transaction ends.
            if (db.engine() == SqlEngine::SQLite) {
                hold.execDirect(db.rewrite(QStringLiteral("UPDATE [Employee] SET [empid] = [empid] WHERE 1 = 0")));
            } else {
                // This kind of advisory lock is given back by the server when the transaction
                // ends, so there is no call to release it. Another session asking for the same
                // number waits until then.
                hold.execDirect(QStringLiteral("SELECT pg_advisory_xact_lock(1346720339)"));
                while (hold.fetch()) {
                }
            }
        }
        // The employees come first; the fillers after them write in the same transaction, so a
        // failure in one of those takes the employees away again.
        CompanyBuilder(db, employees).run();
        DemoHistory::fill(db);
        DemoAbsence::fill(db);
        addDiaryActions(db, employees);
        addTrainingCourses(db, employees);
        addTrainingCosts(db);
        addTrainingNeeds(db);
        addRecruitment(db);
        // The company's rows were written without the key makers: their keys are noted as given.
        Schema::noteHighestKeys(db);
        if (!db.CommitTrans())
            throw CDBException(
                QStringLiteral("The demonstration company could not be stored; nothing was kept."));
    } catch (...) {
        db.Rollback();
        throw;
    }
}
