#pragma once
#include <QString>

// Access codes and what each role may use. The codes are fixed in the build;
// there are no user accounts in the database.
namespace roles {

enum class Role { None, Full, Analyst, Foreman, Storekeeper };

inline const QString kFullCode1 = QStringLiteral("63170482");
inline const QString kFullCode2 = QStringLiteral("0294");
inline const QString kAnalystCode = QStringLiteral("pelvat");
inline const QString kForemanCode = QStringLiteral("quorind");
inline const QString kStorekeeperCode = QStringLiteral("tibor");

// The acceptance mark the shift queries hide after login.
inline const QString kHiddenMark = QStringLiteral("ta");

// The code as it is compared and kept: leading and trailing blanks removed.
QString normalizedCode(const QString& typed);
// Role of a typed code: blanks around it are ignored, letter case is not.
Role roleOf(const QString& typed);
bool isFullAccess(const QString& typed);

// Which controls a role leaves enabled. Everything not listed here stays
// enabled for every role.
struct Settings {
    // main window
    bool add = true;            // "Добавить"
    bool change = true;         // "Изменить"
    bool remove = true;         // "Удалить"
    bool refresh = true;        // "Обновить"
    bool shiftSelectors = true; // the four shift selectors
    bool dayOff = true;         // "Выходной"
    bool datePicker = true;
    bool grid = true;
    bool directoriesMenu = true; // "Справочники"
    bool timesheetMenu = true;   // "Табель"
    // summary reports window
    bool workerDetailReport = true; // "Детальный отчет по рабочим"
    bool productsReport = true;     // "Отчет по продукции"
    bool workersReport = true;      // "Отчет по рабочим"
    bool spreadsheetExport = true;  // "Excel (…)"
    // The product kind choice is set to finished products and locked.
    bool productKindFixed = false;
};

// Settings of a role; Role::None (a rejected code) gets the full settings,
// it is never applied.
Settings settingsOf(Role role);

} // namespace roles
