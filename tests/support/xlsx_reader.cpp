/*
 * Reads a whole .xlsx file into memory and parses it once in the constructor, leaving the results
 * for the getters. readZip indexes the zip central directory, and entry unpacks one member by
 * name. The constructor then takes sheet names from the workbook, then styles and shared strings,
 * and last each sheet, whose cells resolve style and shared-string indexes against what was read
 * before. A failing step stores a message in m_error and the later steps are skipped, so callers
 * check ok() before trusting cells.
 */
#include "support/xlsx_reader.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <zlib.h>

namespace testing {
namespace {

// Little-endian, as zip stores its integers; the caller keeps at + 1 inside the buffer.
quint16 u16(const QByteArray& b, qsizetype at)
{
    return quint16(uchar(b[at])) | quint16(uchar(b[at + 1])) << 8;
}

quint32 u32(const QByteArray& b, qsizetype at)
{
    // Low half first, again little-endian.
    return quint32(u16(b, at)) | quint32(u16(b, at + 2)) << 16;
}

// Row in the upper 32 bits and column in the lower, so distinct non-negative pairs never share a
// key.
quint64 key(int row, int column) { return quint64(row) << 32 | quint32(column); }

// "_x0001_" in a stored string stands for the character it names.
QString unescape(const QString& s)
{
    // Most strings hold no escape and are returned untouched.
    if (!s.contains(QLatin1String("_x")))
        return s;
    static const QRegularExpression re(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString out;
    qsizetype last = 0;
    // Text between matches is copied as it is; each match's four hex digits become one UTF-16 code
    // unit, and last moves past the match.
    for (auto it = re.globalMatch(s); it.hasNext();) {
        const auto m = it.next();
        out += s.mid(last, m.capturedStart() - last);
        out += QChar(char16_t(m.captured(1).toUShort(nullptr, 16)));
        last = m.capturedEnd();
    }
    // The text after the last match.
    return out + s.mid(last);
}

// "B12" -> row 12, column 2.
bool parseRef(QStringView ref, int& row, int& column)
{
    column = 0;
    qsizetype i = 0;
    while (i < ref.size() && ref[i].isLetter())
        column = column * 26 + (ref[i++].toUpper().unicode() - 'A' + 1);
    bool ok = false;
    row = ref.mid(i).toInt(&ok);
    // Fails when no digits follow or no letter leads.
    return ok && column > 0;
}

bool isOn(const QXmlStreamAttributes& a)
{
    const auto v = a.value(QLatin1String("val"));
    // An element such as <b/> with no val attribute counts as on.
    return v.isEmpty() || v == QLatin1String("1") || v == QLatin1String("true");
}

} // namespace

XlsxReader::XlsxReader(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("cannot open ") + path;
        return;
    }
    m_file = f.readAll();
    // readZip sets its own message.
    if (!readZip())
        return;

    // Names come in workbook order; sheet n is later read from sheetN.xml by that position alone.
    QXmlStreamReader xml(entry(QStringLiteral("xl/workbook.xml")));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("sheet"))
            m_sheetNames << xml.attributes().value(QLatin1String("name")).toString();
    }
    if (m_sheetNames.isEmpty()) {
        m_error = QStringLiteral("no sheets in xl/workbook.xml");
        return;
    }
    // Styles and shared strings must be read before the sheets, which index into them.
    readStyles();
    readSharedStrings();
    // Sized first, so readSheet can fill m_sheets[number - 1].
    m_sheets.resize(m_sheetNames.size());
    // Stops at the first sheet that sets an error.
    for (int n = 1; n <= m_sheetNames.size() && ok(); ++n)
        readSheet(n);
}

bool XlsxReader::readZip()
{
    // The end-of-central-directory record sits in the last 64 KiB + 22 bytes.
    qsizetype eocd = -1;
    // Scans backwards from the last place a 22-byte record fits, at most 65535 bytes further (the
    // longest archive comment), so the signature nearest the end wins.
    for (qsizetype i = m_file.size() - 22; i >= 0 && i >= m_file.size() - 22 - 65535; --i) {
        if (u32(m_file, i) == 0x06054b50) {
            eocd = i;
            break;
        }
    }
    if (eocd < 0) {
        m_error = QStringLiteral("not a zip file");
        return false;
    }
    // Entry count at offset 10 and the start of the central directory at offset 16 of the record.
    const int count = u16(m_file, eocd + 10);
    qsizetype at = u32(m_file, eocd + 16);
    for (int n = 0; n < count; ++n) {
        // Each header has a 46-byte fixed part; running past the file or meeting another signature
        // ends the read with an error.
        if (at + 46 > m_file.size() || u32(m_file, at) != 0x02014b50) {
            m_error = QStringLiteral("broken central directory");
            return false;
        }
        Entry e;
        e.method = u16(m_file, at + 10);
        e.compressedSize = u32(m_file, at + 20);
        e.size = u32(m_file, at + 24);
        const int nameLen = u16(m_file, at + 28);
        const int extraLen = u16(m_file, at + 30);
        const int commentLen = u16(m_file, at + 32);
        e.localOffset = u32(m_file, at + 42);
        // The name follows the fixed part; QMap::insert makes a later member with the same name
        // replace an earlier one.
        m_entries.insert(QString::fromUtf8(m_file.mid(at + 46, nameLen)), e);
        // Skips the variable-length name, extra and comment fields to the next header.
        at += 46 + nameLen + extraLen + commentLen;
    }
    return true;
}

QByteArray XlsxReader::entry(const QString& name) const
{
    const auto it = m_entries.find(name);
    // An unknown name, like any failure below, gives an empty array, so callers cannot tell the
    // two apart.
    if (it == m_entries.end())
        return {};
    const Entry& e = *it;
    const qsizetype local = e.localOffset;
    if (local + 30 > m_file.size() || u32(m_file, local) != 0x04034b50)
        return {};
    // The local header's own name and extra lengths are used, since they need not match the
    // central directory's.
    const qsizetype data = local + 30 + u16(m_file, local + 26) + u16(m_file, local + 28);
    const QByteArray packed = m_file.mid(data, e.compressedSize);
    // Method 0 is stored as it is, and 8 is deflate; any other method gives empty.
    if (e.method == 0)
        return packed;
    if (e.method != 8)
        return {};

    // The output is sized by the uncompressed size that the central directory records.
    QByteArray out(qsizetype(e.size), Qt::Uninitialized);
    z_stream z {};
    // Negative window bits select raw deflate with no zlib header, which is how zip members are
    // stored.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return {};
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
    z.avail_in = uInt(packed.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    // A single call must reach the end of the stream; a wrong recorded size or corrupt data gives
    // empty.
    const int rc = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    return rc == Z_STREAM_END ? out : QByteArray();
}

void XlsxReader::readStyles()
{
    // Custom format codes by id, and a bold flag per font in file order, so fontId can index it.
    QMap<int, QString> numFmts;
    QVector<bool> fontBold;
    QXmlStreamReader xml(entry(QStringLiteral("xl/styles.xml")));
    // The flags stop font or xf elements outside their own lists, such as xf under cellStyleXfs,
    // from counting.
    bool inFonts = false, inCellXfs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        const auto name = xml.name();
        if (xml.isStartElement()) {
            const auto a = xml.attributes();
            if (name == QLatin1String("numFmt"))
                numFmts.insert(a.value(QLatin1String("numFmtId")).toInt(),
                               a.value(QLatin1String("formatCode")).toString());
            else if (name == QLatin1String("fonts"))
                inFonts = true;
            else if (name == QLatin1String("cellXfs"))
                inCellXfs = true;
            else if (inFonts && name == QLatin1String("font"))
                fontBold << false;
            else if (inFonts && name == QLatin1String("b") && !fontBold.isEmpty())
                fontBold.last() = isOn(a);
            else if (inCellXfs && name == QLatin1String("xf")) {
                const int fmt = a.value(QLatin1String("numFmtId")).toInt();
                const int font = a.value(QLatin1String("fontId")).toInt();
                Style s;
                // Built-in format 49 and a custom "@" code both count as text.
                s.textFormat = fmt == 49 || numFmts.value(fmt) == QLatin1String("@");
                // the built-in codes a file may name by number alone
                static const QMap<int, QString> builtIn {{1, QStringLiteral("0")},
                                                         {2, QStringLiteral("0.00")},
                                                         {3, QStringLiteral("#,##0")},
                                                         {4, QStringLiteral("#,##0.00")}};
                // Format 0 stays empty, meaning General; a custom code beats the built-in table,
                // and an id found in neither gives empty.
                if (!s.textFormat && fmt != 0)
                    s.numberFormat = numFmts.value(fmt, builtIn.value(fmt));
                // A fontId outside the font list reads as not bold.
                s.bold = font >= 0 && font < fontBold.size() && fontBold[font];
                // Appended in order, so a cell's s attribute is its index here.
                m_styles << s;
            }
        } else if (xml.isEndElement()) {
            if (name == QLatin1String("fonts"))
                inFonts = false;
            else if (name == QLatin1String("cellXfs"))
                inCellXfs = false;
        }
    }
}

void XlsxReader::readSharedStrings()
{
    QXmlStreamReader xml(entry(QStringLiteral("xl/sharedStrings.xml")));
    QString current;
    while (!xml.atEnd()) {
        xml.readNext();
        // One si may hold several t runs, which are joined before unescaping and appending, so
        // list positions match shared-string indexes.
        if (xml.isStartElement() && xml.name() == QLatin1String("si"))
            current.clear();
        else if (xml.isStartElement() && xml.name() == QLatin1String("t"))
            current += xml.readElementText();
        else if (xml.isEndElement() && xml.name() == QLatin1String("si"))
            m_shared << unescape(current);
    }
}

void XlsxReader::readSheet(int number)
{
    const QString part = QStringLiteral("xl/worksheets/sheet%1.xml").arg(number);
    QXmlStreamReader xml(entry(part));
    Sheet& sheet = m_sheets[number - 1];
    // These carry state from a c start tag through its children to its end tag.
    int row = 0, column = 0;
    Cell cell;
    QString type;
    while (!xml.atEnd()) {
        xml.readNext();
        const auto name = xml.name();
        if (xml.isStartElement()) {
            const auto a = xml.attributes();
            if (name == QLatin1String("col")) {
                const int from = a.value(QLatin1String("min")).toInt();
                const int to = a.value(QLatin1String("max")).toInt();
                // Every column from min to max gets the same width.
                for (int c = from; c <= to; ++c)
                    sheet.widths.insert(c, a.value(QLatin1String("width")).toDouble());
            } else if (name == QLatin1String("c")) {
                // A bad reference ends the sheet with an error; cells already read stay.
                if (!parseRef(a.value(QLatin1String("r")), row, column)) {
                    m_error = part + QStringLiteral(": bad cell reference");
                    return;
                }
                cell = Cell();
                // A cell with no value stays Blank, unlike Missing for a cell absent from the
                // file.
                cell.kind = Cell::Kind::Blank;
                const int style = a.value(QLatin1String("s")).toInt();
                // A missing s attribute reads as 0, so style 0 applies when it exists; an index
                // outside the styles leaves the defaults.
                if (style >= 0 && style < m_styles.size()) {
                    cell.textFormat = m_styles[style].textFormat;
                    cell.numberFormat = m_styles[style].numberFormat;
                    cell.bold = m_styles[style].bold;
                }
                type = a.value(QLatin1String("t")).toString();
            } else if (name == QLatin1String("v")) {
                const QString v = xml.readElementText();
                // An "s" value is an index into the shared strings, and one out of range gives
                // empty text. A "str" value is the text itself. Any other type is a number that
                // keeps its stored text.
                if (type == QLatin1String("s")) {
                    cell.kind = Cell::Kind::Text;
                    cell.text = m_shared.value(v.toInt());
                } else if (type == QLatin1String("str")) {
                    cell.kind = Cell::Kind::Text;
                    cell.text = unescape(v);
                } else {
                    cell.kind = Cell::Kind::Number;
                    cell.text = v;
                    cell.number = v.toDouble();
                }
            } else if (name == QLatin1String("t") && type == QLatin1String("inlineStr")) {
                cell.kind = Cell::Kind::Text;
                cell.text += unescape(xml.readElementText());
            }
        } else if (xml.isEndElement() && name == QLatin1String("c")) {
            // Stored at the close tag; a repeated reference replaces the earlier cell.
            sheet.cells.insert(key(row, column), cell);
        }
    }
    // XML errors are reported with the part's name.
    if (xml.hasError())
        m_error = part + QStringLiteral(": ") + xml.errorString();
}

XlsxReader::Cell XlsxReader::cell(int sheet, int row, int column) const
{
    // A sheet out of range gives a default Cell of kind Missing, the same as an absent cell.
    if (sheet < 1 || sheet > m_sheets.size())
        return {};
    return m_sheets[sheet - 1].cells.value(key(row, column));
}

std::optional<double> XlsxReader::columnWidth(int sheet, int column) const
{
    // An out-of-range sheet, like a column without its own width, gives nullopt.
    if (sheet < 1 || sheet > m_sheets.size())
        return std::nullopt;
    const auto& widths = m_sheets[sheet - 1].widths;
    const auto it = widths.find(column);
    if (it == widths.end())
        return std::nullopt;
    return *it;
}

} // namespace testing
