#include "domain/schema/migrations.h"
#include "support/test_main.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

// The rules a migration file keeps so that both ways of applying it (psql
// through db/schema.sql, and upgrade-db) do the same thing.
class MigrationFilesTest : public QObject {
    Q_OBJECT
private:
    static QString sourceDir() { return QStringLiteral(PW_SOURCE_DIR "/db/migrations"); }

private slots:
    // Numbered from 000 without gaps or repeats; the build carries every file
    // of the source folder; db/schema.sql runs them all, in order.
    void numberedBuiltAndListed()
    {
        const QList<schema::Migration>& all = schema::migrations();
        QVERIFY(!all.isEmpty());
        QStringList built;
        for (int i = 0; i < all.size(); ++i) {
            QCOMPARE(all.at(i).version, i);
            built << all.at(i).name + QStringLiteral(".sql");
        }
        QCOMPARE(schema::requiredVersion(), all.last().version);

        const QStringList source = QDir(sourceDir())
                                       .entryList({QStringLiteral("[0-9][0-9][0-9]_*.sql")}, QDir::Files, QDir::Name)
                                       .filter(QRegularExpression(QStringLiteral("^\\d{3}_\\w+\\.sql$")));
        QCOMPARE(built, source);

        QFile schemaFile(QStringLiteral(PW_SOURCE_DIR "/db/schema.sql"));
        QVERIFY(schemaFile.open(QIODevice::ReadOnly));
        static const QRegularExpression line(
            QStringLiteral("^\\\\set migration (\\S+) \\\\ir migrations/apply\\.psql$"), QRegularExpression::MultilineOption);
        QStringList listed;
        for (auto it = line.globalMatch(QString::fromUtf8(schemaFile.readAll())); it.hasNext();)
            listed << it.next().captured(1);
        QCOMPARE(listed, source);
    }

    // Plain SQL without transaction control or psql commands (the runner
    // wraps each in its transaction); each says how it is reverted; every
    // check file belongs to a migration.
    void filesKeepTheRules()
    {
        static const QRegularExpression txControl(QStringLiteral("^\\s*(BEGIN|COMMIT|ROLLBACK|START TRANSACTION)\\s*;"),
                                                  QRegularExpression::MultilineOption
                                                      | QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression psqlCommand(QStringLiteral("^\\s*\\\\"), QRegularExpression::MultilineOption);
        for (const schema::Migration& m : schema::migrations()) {
            for (const QString& text : {m.sql, m.checkSql}) {
                QVERIFY2(!txControl.match(text).hasMatch(), qPrintable(m.name));
                QVERIFY2(!psqlCommand.match(text).hasMatch(), qPrintable(m.name));
            }
            QVERIFY2(m.sql.contains(QLatin1String("Revert:")) || m.sql.contains(QLatin1String("Not revertible")),
                     qPrintable(m.name));
        }
        const QStringList checks = QDir(sourceDir()).entryList({QStringLiteral("*.check.sql")}, QDir::Files);
        for (const QString& check : checks) {
            const QString name = check.chopped(QStringLiteral(".check.sql").size());
            bool found = false;
            for (const schema::Migration& m : schema::migrations())
                found = found || (m.name == name && !m.checkSql.isEmpty());
            QVERIFY2(found, qPrintable(check));
        }
    }
};

PW_TEST_MAIN(MigrationFilesTest)
#include "migration_files_test.moc"
