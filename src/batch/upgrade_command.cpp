/*
 * Implements upgrade-db, which either applies the pending schema migrations with schema::upgrade
 * or, with --check, only asks schema::checkUpgrade which would apply. The result is reported as
 * text on standard output: the version found and the one this build requires, then the applied
 * migrations and each pending one with its status. listPending walks the pending list in order,
 * and once one is blocked by data rows every later one shows as waiting. The exit code is
 * Differences when data blocks a migration and Ok otherwise, including when the database is newer
 * than the program.
 */
#include "batch/upgrade_command.h"

#include "domain/schema/migrations.h"

namespace batch {
namespace {

QString versionText(int version)
{
    // A negative version means the database carries no version at all.
    return version < 0 ? QStringLiteral("без версии") : QString::number(version);
}

void listPending(Context& ctx, const schema::UpgradeReport& r, bool checkOnly)
{
    // Stays set after the first blocked migration, so every later one without blocking rows of its
    // own prints as waiting for the earlier ones.
    bool stopped = false;
    for (const schema::Pending& p : r.pending) {
        if (!p.blockingRows.isEmpty()) {
            ctx.out << "  " << p.migration.name << " — не может быть применена, мешают данные:" << Qt::endl;
            for (const QString& row : p.blockingRows)
                ctx.out << "      " << row << Qt::endl;
            stopped = true;
        } else if (stopped) {
            ctx.out << "  " << p.migration.name << " — ждёт предыдущих" << Qt::endl;
        } else if (p.checkedLater) {
            ctx.out << "  " << p.migration.name << (checkOnly ? " — будет применена; данные проверяются после предыдущих"
                                                               : " — не применена")
                    << Qt::endl;
        } else {
            ctx.out << "  " << p.migration.name << (checkOnly ? " — будет применена" : " — не применена") << Qt::endl;
        }
    }
}

int upgradeDb(Context& ctx)
{
    requireOnly(ctx.inv, {QStringLiteral("--check")});
    if (!ctx.inv.arguments.isEmpty())
        throw UsageError(QStringLiteral("Команде upgrade-db не нужны аргументы, кроме --check."));
    const bool checkOnly = ctx.inv.hasOption(QStringLiteral("--check"));
    const int required = schema::requiredVersion();
    // The server's notes ("already exists, skipping") are no news to the administrator.
    ctx.conn.exec(QStringLiteral("set client_min_messages = warning"));
    const schema::UpgradeReport r = checkOnly ? schema::checkUpgrade(ctx.conn) : schema::upgrade(ctx.conn);

    ctx.out << "Версия базы данных: " << versionText(r.versionBefore) << ", программе нужна " << required << '.'
            << Qt::endl;
    // Checked before the applied and pending lists, so a newer database prints only the version
    // line and this notice.
    if (r.versionBefore > required) {
        ctx.out << "База данных новее этой программы: обновлять нечего, программу нужно обновить." << Qt::endl;
        return Ok;
    }
    if (!r.applied.isEmpty()) {
        ctx.out << "Применены:" << Qt::endl;
        for (const schema::Migration& m : r.applied)
            ctx.out << "  " << m.name << Qt::endl;
    }
    if (r.pending.isEmpty()) {
        ctx.out << "База данных в актуальной версии " << versionText(r.versionAfter) << '.' << Qt::endl;
        return Ok;
    }
    ctx.out << (checkOnly ? "Ожидают применения:" : "Не применены:") << Qt::endl;
    listPending(ctx, r, checkOnly);
    if (r.blocked()) {
        ctx.out << "Исправьте перечисленные строки и запустите upgrade-db снова"
                << (checkOnly ? QStringLiteral(".") : QStringLiteral("; применённые миграции остаются (версия %1).")
                                          .arg(versionText(r.versionAfter)))
                << Qt::endl;
        return Differences;
    }
    ctx.out << "Ничто в данных не мешает: запустите upgrade-db без --check." << Qt::endl;
    return Ok;
}

} // namespace

void addUpgradeCommand(std::vector<Command>& list)
{
    list.push_back({QStringLiteral("upgrade-db"),
                    QStringLiteral("upgrade-db [--check]           обновить базу данных до версии программы "
                                   "(--check — только показать, код 1 — мешают данные)"),
                    upgradeDb});
}

} // namespace batch
