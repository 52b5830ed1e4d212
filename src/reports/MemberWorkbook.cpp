/*
 * Exports the selected members to an .xlsx workbook with libxlsxwriter. selection() builds a query
 * joining TbCad to its code tables, whose 26 select items match captions() one for one. write()
 * runs that query row by row: it writes a header row, the Registro as a number and the other
 * values as text, and reports progress every 500 rows. The workbook goes to a hidden partial file
 * beside the target and is renamed to the target only when complete. Any failure or stop removes
 * the partial file and throws. proposedPath() picks a free dated file name.
 */
#include "MemberWorkbook.h"

#include "datastore/Conventions.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

#include <cstdio>
#include <stdexcept>

namespace reports {

namespace {

// The last column, the ministry name, is cut to this many characters.
constexpr int MinistryLength = 20;

// The 26 columns: each value's select item, in the header's order.
const char* const kColumns[] = {"TbCad.Registro",
                                "TbCad.Nome",
                                "TbCad.Endereco",
                                "TbBairro.Bairro AS Bair_ro",
                                "TbCidade.Cidade AS Cida_de",
                                "TbCidade.UF AS UF_Cid",
                                "TbCad.Cep",
                                "TbCad.Email",
                                "TbCad.Fone",
                                "TbCad.Celular",
                                "TbMemb.Membro AS Situ_Ecles1",
                                "TbSituc.Situacao AS Situ_Ecles2",
                                "TbEstCiv.EstadoCivil AS Estado_Civil",
                                "TbProfs.Profissao AS Profis_sao",
                                "TbCad.DataNascimento",
                                "TbCad.Pai",
                                "TbCad.Mae",
                                "TbCad.DataBatismo",
                                "TbCad.Conjuge",
                                "TbCad.CPF",
                                "TbCad.RGI",
                                "TbCad.TemFilho",
                                "TbCad.Avo",
                                "TbIgr2.Igreja AS my_Congreg",
                                "TbCredencial.Nome AS my_Credenc",
                                "TbMinis1.Ministerio AS my_Credenc_Func"};

// What a cell shows of a value: empty for nothing, dates day first, logicals in words.
QString cellText(const db::FieldDef& field, const QVariant& value)
{
    // A null value gives empty text, which write() leaves as an unwritten cell.
    if (value.isNull())
        return {};
    switch (field.type) {
    case db::FieldType::Date:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case db::FieldType::Logical:
        return datastore::logicalText(value);
    default:
        break;
    }
    QString text = value.toString();
    // Characters XML cannot carry would make the whole workbook unreadable.
    text.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r'; });
    return text;
}

// At most `n` characters, never half of one written in two code units.
QString leftCharacters(const QString& text, int n)
{
    // Counts characters while advancing in UTF-16 units: a high surrogate with a unit after it
    // counts as one character of two units. Example: n = 2 over a character outside the BMP
    // followed by 'a' keeps 3 units, both characters whole.
    int units = 0;
    for (int chars = 0; chars < n && units < text.size(); ++chars)
        units += text.at(units).isHighSurrogate() && units + 1 < text.size() ? 2 : 1;
    return text.left(units);
}

void check(lxw_error error, const char* what)
{
    // Turns any libxlsxwriter error into a runtime_error naming the step in `what` and the
    // library's message.
    if (error != LXW_NO_ERROR)
        throw std::runtime_error(QStringLiteral("Não foi possível gravar a planilha (%1: %2).")
                                     .arg(QString::fromLatin1(what), QString::fromUtf8(lxw_strerror(error)))
                                     .toStdString());
}

} // namespace

const QStringList& MemberWorkbook::captions()
{
    // Built once and kept; its order must stay that of kColumns, since column c takes caption c.
    static const QStringList list{
        QStringLiteral("Registro"),     QStringLiteral("Nome"),      QStringLiteral("Endereço"),
        QStringLiteral("Bairro"),       QStringLiteral("Cidade"),    QStringLiteral("UF"),
        QStringLiteral("CEP"),          QStringLiteral("E-Mail"),    QStringLiteral("Fone"),
        QStringLiteral("Celular"),      QStringLiteral("Situação1"), QStringLiteral("Situação2"),
        QStringLiteral("Estado Civil"), QStringLiteral("Profissão"), QStringLiteral("Data Nasc"),
        QStringLiteral("Pai"),          QStringLiteral("Mãe"),       QStringLiteral("Data Batismo"),
        QStringLiteral("Conjuge"),      QStringLiteral("CPF"),       QStringLiteral("RG"),
        QStringLiteral("Tem Filho"),    QStringLiteral("Tem Neto"),  QStringLiteral("Congreg"),
        QStringLiteral("Função1"),      QStringLiteral("Função2")};
    return list;
}

db::QueryDef MemberWorkbook::selection(const db::Filter& where, const QVector<db::OrderItem>& order)
{
    using db::Join;
    db::QueryDef qd;
    qd.from = QStringLiteral("TbCad");
    // Each join names the table, the TbCad column and the key it is matched against in that table.
    qd.joins = {
        {QStringLiteral("TbBairro"), QStringLiteral("TbCad.CdBai"), QStringLiteral("TbBairro.CodBairr")},
        {QStringLiteral("TbCidade"), QStringLiteral("TbCad.CdCidade"), QStringLiteral("TbCidade.CdCidade")},
        {QStringLiteral("TbMemb"), QStringLiteral("TbCad.Membro"), QStringLiteral("TbMemb.CdMem")},
        {QStringLiteral("TbSituc"), QStringLiteral("TbCad.CdSitu"), QStringLiteral("TbSituc.CodSitu")},
        {QStringLiteral("TbEstCiv"), QStringLiteral("TbCad.CdEstCiv"), QStringLiteral("TbEstCiv.CdEstCiv")},
        {QStringLiteral("TbProfs"), QStringLiteral("TbCad.CdProfs"), QStringLiteral("TbProfs.CodProfs")},
        {QStringLiteral("TbIgr2"), QStringLiteral("TbCad.CodIgr"), QStringLiteral("TbIgr2.Reg2")},
        {QStringLiteral("TbCredencial"), QStringLiteral("TbCad.CdCredencial"), QStringLiteral("TbCredencial.Cod")},
        {QStringLiteral("TbMinis1"), QStringLiteral("TbCad.CdMin"), QStringLiteral("TbMinis1.CodMnt")}};
    for (const char* c : kColumns)
        qd.select.append(QString::fromLatin1(c));
    qd.where = where;
    qd.order = order;
    return qd;
}

int MemberWorkbook::write(db::Database& db, const QString& path, const db::Filter& where,
                          const QVector<db::OrderItem>& order, const Progress& progress)
{
    const QFileInfo target(path);
    // Example: a target Membros.xlsx is first written as .Membros.xlsx.parcial in the same folder,
    // which keeps the rename below within one directory.
    const QString partial = target.dir().filePath(QStringLiteral(".%1.parcial").arg(target.fileName()));
    const QByteArray partialName = QFile::encodeName(partial);
    // Removes a partial file left over from an earlier run before writing anew.
    QFile::remove(partial);
    // The total is counted only when progress is reported: the number of TbCad rows matching
    // where, read before the scan.
    const int total = progress ? int(db.count(QStringLiteral("TbCad"), where)) : 0;

    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE; // rows go to disk as they are written
    lxw_workbook* book = workbook_new_opt(partialName.constData(), &options);
    if (!book)
        throw std::runtime_error(QStringLiteral("Não foi possível criar a planilha em %1.").arg(path).toStdString());
    int written = 0;
    try {
        lxw_worksheet* sheet = workbook_add_worksheet(book, "Membros");
        lxw_format* head = workbook_add_format(book);
        format_set_font_color(head, LXW_COLOR_WHITE);
        format_set_bg_color(head, LXW_COLOR_BLACK);
        format_set_pattern(head, LXW_PATTERN_SOLID);
        format_set_bold(head);
        // The captions take sheet row 0.
        for (int c = 0; c < captions().size(); ++c)
            check(worksheet_write_string(sheet, 0, lxw_col_t(c), captions()[c].toUtf8().constData(), head),
                  "cabeçalho");

        QVector<db::FieldDef> columns;
        bool stopped = false;
        db::Query::scan(db, selection(where, order), columns, [&](const QVector<QVariant>& row) {
            // Row 0 holds the captions, so the nth data row goes to sheet row n.
            const lxw_row_t r = lxw_row_t(written + 1);
            // Column 0, Registro, is written as a number; a null value leaves that cell empty.
            if (!row[0].isNull())
                check(worksheet_write_number(sheet, r, 0, row[0].toDouble(), nullptr), "registro");
            for (int c = 1; c < row.size(); ++c) {
                QString text = cellText(columns[c], row[c]);
                // The last column is the ministry name, cut to MinistryLength characters.
                if (c == row.size() - 1)
                    text = leftCharacters(text, MinistryLength);
                if (!text.isEmpty()) // write_string never reads "=..." as a formula
                    check(worksheet_write_string(sheet, r, lxw_col_t(c), text.toUtf8().constData(), nullptr), "célula");
            }
            ++written;
            // Every 500 rows the callback may return false to stop; the scan then ends and the
            // stop is thrown below as an error.
            if (progress && written % 500 == 0 && !progress(written, total)) {
                stopped = true;
                return false;
            }
            return true;
        });
        if (stopped)
            throw std::runtime_error("Exportação interrompida.");
        const lxw_error closed = workbook_close(book);
        // book is cleared before check() can throw, so the catch does not close it a second time.
        book = nullptr;
        check(closed, "fechamento");
    } catch (...) {
        if (book)
            workbook_close(book);
        QFile::remove(partial);
        throw;
    }
    // One step from the complete file to its name: a reader never sees half a workbook.
    if (std::rename(partialName.constData(), QFile::encodeName(path).constData()) != 0) {
        // A failed rename also removes the complete partial file before throwing.
        QFile::remove(partial);
        throw std::runtime_error(QStringLiteral("Não foi possível gravar %1.").arg(path).toStdString());
    }
    if (progress)
        progress(written, total);
    return written;
}

QString MemberWorkbook::proposedPath(const QString& folder, const QDate& day)
{
    const QDir dir(folder);
    const QString base = QStringLiteral("Membros-") + day.toString(QStringLiteral("yyyy-MM-dd"));
    QString path = dir.filePath(base + QStringLiteral(".xlsx"));
    // Example: when Membros-<day>.xlsx exists, the names with " (2)", then " (3)" and so on are
    // tried until one is free.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("%1 (%2).xlsx").arg(base).arg(n));
    return path;
}

} // namespace reports
