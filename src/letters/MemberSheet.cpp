/*
 * Builds the member or worker record sheet. definition() makes a detail band of BlockHeight with
 * the drawn form (when asked for), the church heading, a photo slot, data fields placed from
 * kSlots by kind, the sector and congregation texts, three admission boxes and a computed
 * admission date. SheetRows chooses which member rows print and in what order. It turns Foto's
 * path into a loaded picture, and Adm1 to Adm3 into a 1x1 black image for the box matching CdAdm
 * or a null image otherwise. addLookups adds the lookup columns that several slots print.
 * document() joins rows() and definition() through BandLayout::layout.
 */
#include "MemberSheet.h"

#include "platform/db/DataSet.h"
#include "platform/report/BandLayout.h"

#include <QImageReader>

namespace letters {

namespace {

using report::Element;
using report::ReportFont;

const QString kFoto = QStringLiteral("Foto");
const QString kAdmission = QStringLiteral("CdAdm");
constexpr double LineHeight = 4.6; // mm a 10-point line takes
constexpr double PhotoDpi = 200;

// A value of the sheet, (top, left) in mm from the block's corner; a negative top leaves it off that sheet.
struct Slot {
    const char* field;
    double memberTop, memberLeft;
    double workerTop, workerLeft;
    double width;
    double size = 10;
    const char* format = "";
};

// The tops and lefts match the rules formElements draws; for example, Nome is written at 22.5 from
// 19.1, where its field's rule begins 1 mm to the left. Moving one means moving the other.
const Slot kSlots[] = {
    {"Nome", 22.5, 19.1, 22.5, 19.1, 135},
    {"Pai", 28.8, 19.1, 28.8, 19.1, 135},
    {"Mae", 34.9, 19.1, 34.9, 19.1, 135},
    {"DataNascimento", 41.0, 29.4, 41.0, 29.4, 26, 10, "dd/MM/yyyy"},
    {"Estado_Civil", 41.0, 75.9, 41.0, 75.9, 32},
    {"DataBatEspSan", 41.0, 142.3, 41.0, 142.3, 40, 10, "dd/MM/yyyy"},
    {"Cid_Nasc", 47.6, 32.5, 47.6, 32.5, 46},
    {"UF_CidNas", 47.6, 92.3, 47.6, 92.3, 14},
    {"Na_cion", 47.4, 128.1, 47.4, 128.1, 54},
    {"Grau_Inst", 55.6, 26.7, 54.2, 26.7, 28},
    {"Profis_sao", 55.6, 69.3, 54.2, 69.3, 40},
    {"Data_Cons", -1, 0, 60.6, 45.8, 18, 10, "dd/MM/yyyy"},
    {"Loc_Consag", -1, 0, 60.6, 64.8, 44},
    {"RGI", 65.6, 16.9, 66.1, 16.9, 36},
    {"CPF", 65.6, 65.6, 66.1, 65.6, 40},
    {"Ministe_rio", 70.9, 48.7, 71.2, 46.6, 60, 10},
    {"DataBatismo", 76.2, 10.6, 72.0, 10.6, 50, 10, "dd/MM/yyyy"},
    {"LocBatismo", 76.2, 69.8, 72.0, 69.8, 44},
    {"Cid_Batismo", 76.2, 115.1, 72.0, 115.1, 34},
    {"UF_CidBat", 76.2, 150.3, 72.0, 154.5, 14},
    {"Endereco", 92.1, 10.6, 88.4, 10.6, 84},
    {"Bair_ro", 91.8, 95.2, 88.1, 95.2, 37},
    {"Cida_de", 91.8, 133.3, 88.1, 133.3, 50},
    {"Cep", 99.5, 17.7, 95.2, 17.7, 40},
    {"Fone", 99.5, 122.8, 95.2, 122.8, 29},
    {"Celular", 99.5, 152.4, 95.2, 152.4, 31},
};

ReportFont font(double size)
{
    ReportFont f;
    f.pointSize = size;
    return f;
}

Element text(double top, double left, double width, const QString& value, double size = 10)
{
    return Element::label(QRectF(left, top, width, LineHeight), value, font(size));
}

// An empty path gives a null image.
QImage loadPhoto(const QString& path)
{
    if (path.isEmpty())
        return {};
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // The photo frame in pixels at 200 dpi: 14.8 mm gives 117 and 19.8 mm gives 156.
    const QSize frame(qRound(14.8 / 25.4 * PhotoDpi), qRound(19.8 / 25.4 * PhotoDpi));
    const QSize full = reader.size();
    // Only pictures larger than the frame in either dimension are scaled, and
    // KeepAspectRatioByExpanding covers the whole frame. A 1000x1000 picture becomes 156x156,
    // while smaller ones are read at full size. An invalid reported size leaves the picture
    // unscaled.
    if (full.isValid() && (full.width() > frame.width() || full.height() > frame.height()))
        reader.setScaledSize(full.scaled(frame, Qt::KeepAspectRatioByExpanding));
    return reader.read(); // null for a missing file or one that holds no picture: the box stays empty
}

QString boxField(int kind)
{
    // Gives "Adm1", "Adm2" or "Adm3", the fields the three boxes' pictures are bound to.
    return QStringLiteral("Adm%1").arg(kind);
}

// Each row is read through the member rows it was given; the photograph and the three boxes are worked out
// from that row alone, so nothing of one member shows on the next member's sheet.
class SheetRows : public report::RowSource {
public:
    // An empty list means every member row, in order.
    SheetRows(const report::RowSource& members, QVector<int> rows) : m_members(members), m_rows(std::move(rows))
    {
        if (m_rows.isEmpty())
            for (int r = 0; r < members.rowCount(); ++r)
                m_rows.append(r);
    }
    int rowCount() const override { return int(m_rows.size()); }
    QVariant value(int row, const QString& field) const override
    {
        // value(row, -1) turns a row outside the list into -1, which returns an empty value.
        const int source = m_rows.value(row, -1);
        if (source < 0)
            return {};
        if (field == kFoto)
            return loadPhoto(m_members.value(source, kFoto).toString().trimmed());
        for (int kind = 1; kind <= 3; ++kind) {
            if (field != boxField(kind))
                continue;
            // Only the box whose number equals CdAdm gets the black image. A missing or
            // non-numeric CdAdm reads as 0, leaving all three boxes empty.
            if (m_members.value(source, kAdmission).toInt() != kind)
                return QImage();
            QImage black(1, 1, QImage::Format_RGB32);
            black.fill(Qt::black);
            return black;
        }
        // Other fields, the lookup names included, come straight from the member row.
        return m_members.value(source, field);
    }

private:
    const report::RowSource& m_members;
    QVector<int> m_rows;
};

} // namespace

void MemberSheet::addLookups(db::DataSet& members)
{
    // name is the column added; key is the member's column, matched against tableKey in table;
    // result is the column read from table.
    struct Lookup {
        const char *name, *key, *table, *tableKey, *result;
    };
    static const Lookup lookups[] = {
        {"Estado_Civil", "CdEstCiv", "TbEstCiv", "CdEstCiv", "EstadoCivil"},
        {"Ministe_rio", "CdMin", "TbMinis1", "CodMnt", "Ministerio"},
        {"Cid_Nasc", "CdCidNasc", "TbCidade", "CdCidade", "Cidade"},
        {"UF_CidNas", "CdCidNasc", "TbCidade", "CdCidade", "UF"},
        {"Na_cion", "CdNacion", "TbNacion", "Cod", "Nacion"},
        {"Grau_Inst", "CdInst", "TbInstr", "CodInst", "GrauInstrucao"},
        {"Profis_sao", "CdProfs", "TbProfs", "CodProfs", "Profissao"},
        {"Cid_Batismo", "CdCidBatismo", "TbCidade", "CdCidade", "Cidade"},
        {"UF_CidBat", "CdCidBatismo", "TbCidade", "CdCidade", "UF"},
        {"Cida_de", "CdCidade", "TbCidade", "CdCidade", "Cidade"},
        {"Bair_ro", "CdBai", "TbBairro", "CodBairr", "Bairro"},
        {"Data_Cons", "CdEclesia", "TbEclesi", "Cod", "DataConsagracao"},
        {"Loc_Consag", "CdEclesia", "TbEclesi", "Cod", "Obs"},
    };
    // Several lookups share a key: CdCidNasc reads both Cidade and UF from TbCidade, and CdEclesia
    // reads both the consecration date and Obs from TbEclesi.
    for (const Lookup& l : lookups)
        members.addLookup(QLatin1String(l.name), QLatin1String(l.key), QLatin1String(l.table),
                          QLatin1String(l.tableKey), QLatin1String(l.result));
}

report::ReportDef MemberSheet::definition(const Options& options)
{
    const bool worker = options.kind == Kind::Worker;
    report::ReportDef def;
    def.title = worker ? QStringLiteral("Ficha de Cooperador") : QStringLiteral("Ficha de Membro");
    def.printedAt = options.printedAt;
    def.page.paper = QPageSize::A4;
    // The top and left margins come from the options, which let the data be shifted to line up
    // with stationery; the right and bottom margins are 10 mm.
    def.page.margins = QMarginsF(options.left, options.top, 10, 10);

    report::Band band;
    band.type = report::Band::Type::Detail;
    band.height = BlockHeight;
    // With withForm false, the band carries data only, for stationery that already has the form
    // printed.
    if (options.withForm)
        band.elements = formElements(options.kind);

    // The heading block, the photograph and the boxes belong to the data: stationery has none of them.
    const datastore::ChurchInfo& church = options.church;
    band.add(text(1.3, 10.6, 120, church.igreja, 12));
    band.add(text(6.6, 10.6, 120, church.endereco));
    band.add(text(11.4, 10.6, 120, church.bairro));
    band.add(text(16.1, 10.6, 18, church.cep));
    band.add(text(16.1, 29.6, 40, church.cidade));
    band.add(text(16.1, 69.8, 10, church.uf));
    // The picture starts empty and takes the row's Foto value. Its 14.8 x 19.8 mm rectangle sits 1
    // mm inside the form's photo box at (158.8, 15.9, 16.8 x 21.8).
    band.add(Element::picture(QRectF(159.8, 16.9, 14.8, 19.8), QImage()));
    band.elements.last().field = kFoto;

    for (const Slot& s : kSlots) {
        const double top = worker ? s.workerTop : s.memberTop;
        if (top < 0)
            continue;
        // Ministe_rio drops to 8 points on the worker sheet only.
        const double size = worker && QLatin1String(s.field) == QLatin1String("Ministe_rio") ? 8 : s.size;
        band.add(Element::data(QRectF(worker ? s.workerLeft : s.memberLeft, top, s.width, LineHeight),
                               QLatin1String(s.field), font(size), report::Align::Left, QLatin1String(s.format)));
    }
    // Both texts sit in the expedition table's second row (62.5 to 68 mm): the sector after
    // "Setor" in the 112 to 132 cell, and the congregation in the cell from 132.
    band.add(text(63.5, 123.6, 11, options.sector));
    band.add(text(63.5, 135.5, 46, options.congregation, 8));

    // These tops match the boxes' captions in formElements: 82.5 for a worker and 86.8 for a
    // member.
    const double boxTop = worker ? 82.5 : 86.8;
    for (int kind = 1; kind <= 3; ++kind) {
        const double left = kind == 1 ? 44.5 : kind == 2 ? 68.3 : 108.5;
        const QRectF box(left, boxTop, BoxSize, BoxSize);
        // Each box gets an outline and a picture over the same rectangle, bound to Adm1 to Adm3,
        // which SheetRows fills black for the member's admission kind.
        band.add(Element::box(box, 0.2));
        Element fill = Element::picture(box, QImage());
        fill.field = boxField(kind);
        band.add(fill);
    }
    Element admitted =
        Element::data(QRectF(135.5, worker ? 81.8 : 86.0, 30, LineHeight), QStringLiteral("DataAdmissao"), font(10));
    // The date prints only when CdAdm is 3, the third box's kind, as dd/MM/yyyy over the rule from
    // 135 to 170 that formElements draws beside "Aclamação em".
    admitted.compute = [](const report::RowContext& row) {
        if (row.value(kAdmission).toInt() != 3)
            return QString();
        return row.value(QStringLiteral("DataAdmissao")).toDate().toString(QStringLiteral("dd/MM/yyyy"));
    };
    band.add(admitted);

    def.bands.append(band);
    return def;
}

std::unique_ptr<report::RowSource> MemberSheet::rows(const report::RowSource& members, QVector<int> rows)
{
    return std::make_unique<SheetRows>(members, std::move(rows));
}

report::RenderedDocument MemberSheet::document(const Options& options, const report::RowSource& members,
                                               const QVector<int>& rows)
{
    // The row source wraps `members` by reference and lives until layout returns.
    const std::unique_ptr<report::RowSource> sheets = MemberSheet::rows(members, rows);
    return report::BandLayout::layout(definition(options), *sheets);
}

} // namespace letters
