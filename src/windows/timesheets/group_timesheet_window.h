#pragma once
#include "windows/timesheets/grouped_timesheet_window.h"
#include "core/reserved_ids.h"

// Hour-paid timesheets grouped by nomenclature group, in two kinds: the
// maintenance work and the average piecework. Per group, each worker's day
// and night lines with the hours of every day and the month's hours, pay and
// pay per hour; a footer with the group's pay.
class GroupTimesheetWindow : public GroupedTimesheetWindow {
    Q_OBJECT
public:
    // The kind of hour-paid work shown; the values are the reserved ids of
    // the two kinds of work.
    enum class Kind { Maintenance = reserved::kMaintenance, AveragePiecework = reserved::kAveragePiecework };

    explicit GroupTimesheetWindow(QWidget* parent = nullptr);

    // The main menu's "По номенклатуре" of a kind of work (its reserved id:
    // reserved::kMaintenance or kAveragePiecework): sets the kind, today's
    // month, and shows the window modally.
    void Open(int workKind);
    Kind kind() const { return m_kind; }

    db::Query H_Tabel_7777;
    db::Query H_Tabel_7778;
    db::Query* ActiveQuery = &H_Tabel_7777;

protected:
    db::Query& shownQuery() override { return *ActiveQuery; }
    void bindMonth(db::Query& query, int month, int year) override;
    void monthRead(int month, int year) override;
    void writeSheet(const QString& title, const std::function<void(int rows)>& progress) override;

private:
    void StyleDayColumns(int month, int year);
    Kind m_kind = Kind::Maintenance;
};
