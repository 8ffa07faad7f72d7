/*
 * Describes ValidCourseAction to MakeFlagCodeListSpec and gives the result to CCodeList; codes run
 * to 50 characters, and with no empty-code message in the layout the page itself lets an empty one
 * through.
 */
#include "CourseActionList.h"

#include "CodeReferences.h"
#include "FlagCodeList.h"

CCourseActionList::CCourseActionList(QWidget* parent)
    : CCodeList(
          MakeFlagCodeListSpec({QStringLiteral("ValidCourseAction"),
                                QStringLiteral("CourseAction"),
                                QStringLiteral("Course Action               ,In Use,"),
                                CCodeMaintPage::Layout(142, 153, 50),
                                261,
                                CodeUses(QStringLiteral("ValidCourseAction")),
                                262,
                                263}),
          parent)
{
}
