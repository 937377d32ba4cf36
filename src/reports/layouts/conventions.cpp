#include "reports/layouts/conventions.h"

namespace reports::conventions {

Band titleSpacer()
{
    Band b;
    b.height = 0.5;
    return b;
}

Band portraitPageFooter()
{
    Band b;
    b.height = 4.5;
    b.items = {expr(QStringLiteral("PAGENUMBER"), 176.2, 13.8, 9, false, Align::Left)};
    return b;
}

} // namespace reports::conventions
