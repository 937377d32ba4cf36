#include "domain/entry/pricing.h"

#include <cmath>

namespace pricing {

bool isReservedOperation(int operationId)
{
    return operationId == 7777 || operationId == 7778;
}

double positionPrice(double basePrice, bool dayOff, int shiftNo)
{
    double price = basePrice;
    if (dayOff)
        price = price * 2.0;
    if (shiftNo == 3)
        price = price * 1.2;
    else if (shiftNo == 4)
        price = price * 1.5;
    return price;
}

double listPrice(double lowestNormPrice)
{
    return std::round(lowestNormPrice * 10000.0) / 10000.0;
}

QString stageText(int naimen)
{
    return naimen == 0 ? QStringLiteral("Готовая продукция") : QStringLiteral("Заготовки");
}

QString operationText(const QString& mark, const QString& kind, int naimen)
{
    return mark.trimmed() + QStringLiteral("; ") + kind.trimmed() + QStringLiteral("; ") + stageText(naimen);
}

QString generalText(double value, QChar decimalPoint)
{
    QString s = QString::number(value, 'g', 15);
    s.replace(QLatin1Char('.'), decimalPoint);
    return s;
}

} // namespace pricing
