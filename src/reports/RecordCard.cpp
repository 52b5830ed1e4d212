/*
 * Lays out the member record card as one detail band that starts a new page for each member. The
 * band holds a framed picture at its right edge, then labelled data lines whose widths shrink to
 * fit beside the photograph. CardRows sits between the member rows and the band. It passes every
 * field through unchanged except Foto, whose file name it turns into an image sized for the frame.
 */
#include "RecordCard.h"

#include <QImageReader>

namespace reports {

namespace {

using report::Band;
using report::Element;

const QString kFoto = QStringLiteral("Foto");
// Vertical step between card lines, in mm.
constexpr double LineHeight = 6.0;
constexpr double CharWidth = 1.75; // mm a caption letter takes at 8 points, bold, with room to spare
constexpr double PhotoDpi = 150;   // plenty for a small photograph, and 500 cards stay light

// One caption and value pair. Its width is planned for the full layout and scaled down with the
// rest of its line when room is short.
struct Item {
    const char* caption;
    const char* field;
    double width; // mm of the line's width, the caption included
    const char* format = "";
};

// The card's lines in reading order; the first lines sit beside the photograph.
const QVector<QVector<Item>>& lines()
{
    static const QVector<QVector<Item>> list{
        {{"Registro", "Registro", 35}, {"Nome:", "Nome", 95}, {"Sexo:", "Sx", 20}},
        {{"Membro:", "Membro", 25},
         {"Situação:", "Situacao", 40},
         {"Profissão:", "Profissao", 45},
         {"Ministério", "Ministerio", 40}},
        {{"Pai:", "Pai", 75}, {"Mãe:", "Mae", 75}},
        {{"Endereço:", "Endereco", 80}, {"Bairro:", "Bairro", 45}, {"Cep:", "Cep", 25}},
        {{"Cidade:", "Cidade", 50}, {"UF:", "UF", 14}, {"Fone:", "Fone", 43}, {"Celular:", "Celular", 43}},
        {{"Data Nasc.:", "DataNascimento", 44, "dd/MM/yyyy"},
         {"Data Batismo:", "DataBatismo", 50, "dd/MM/yyyy"},
         {"Data Admissão:", "DataAdmissao", 56, "dd/MM/yyyy"}},
        {{"Admissão por:", "Admissao", 70}, {"Transferido de:", "TransferidoDe", 80}},
        {{"Data Remoção", "DataExclusao", 48, "dd/MM/yyyy"},
         {"Removido por:", "Remocao", 72},
         {"Última Alteração:", "Alteracao", 70, "dd/MM/yyyy"}},
        {{"Obs.:", "Obs", 190}},
    };
    return list;
}

report::ReportFont font(double size, bool bold = false)
{
    report::ReportFont f;
    f.pointSize = size;
    f.bold = bold;
    return f;
}

// Holds the members by reference, so the source given to rows() must outlive the object returned.
class CardRows : public report::RowSource {
public:
    explicit CardRows(const report::RowSource& members) : m_members(members) {}
    int rowCount() const override { return m_members.rowCount(); }
    QVariant value(int row, const QString& field) const override
    {
        const QVariant v = m_members.value(row, field);
        if (field != kFoto)
            return v;
        // The stored value is a file path, and surrounding spaces are trimmed before loading.
        return photo(v.toString().trimmed());
    }

private:
    static QVariant photo(const QString& path)
    {
        if (path.isEmpty())
            return QImage();
        QImageReader reader(path);
        reader.setAutoTransform(true);
        const QSize full = reader.size();
        // The frame at 150 dpi: 30 mm gives qRound(177.2) = 177 pixels wide, and 40 mm gives
        // qRound(236.2) = 236 high.
        const QSize frame(qRound(RecordCard::PhotoWidth / 25.4 * PhotoDpi),
                          qRound(RecordCard::PhotoHeight / 25.4 * PhotoDpi));
        // Only larger pictures are shrunk, and they keep their shape: a 3000×4000 photo reads as
        // 177×236, while a 150×200 one loads at full size.
        if (full.isValid() && (full.width() > frame.width() || full.height() > frame.height()))
            reader.setScaledSize(full.scaled(frame, Qt::KeepAspectRatio)); // JPEG decodes straight at that size
        return reader.read(); // null when the file is missing or no picture
    }

    const report::RowSource& m_members;
};

} // namespace

Band RecordCard::band(double width)
{
    Band band;
    band.type = Band::Type::Detail;
    band.startNewPage = true;
    // The photograph hugs the right edge: on a 190 mm band, both the frame and the picture start
    // at 160 mm.
    const double photoLeft = width - PhotoWidth;
    band.add(Element::box(QRectF(photoLeft, 1, PhotoWidth, PhotoHeight), 0.3));
    // The picture's image starts empty. Its field makes it take each row's Foto value, which
    // CardRows supplies.
    Element photo =
        Element::picture(QRectF(photoLeft, 1, PhotoWidth, PhotoHeight), QImage(), report::ImageFit::Proportional);
    photo.field = kFoto;
    band.add(photo);

    double y = 2;
    for (const QVector<Item>& line : lines()) {
        // Lines beside the photograph share its left; the others the whole width.
        const double room = y < PhotoHeight + 1 ? photoLeft - 3 : width;
        double planned = 0;
        for (const Item& item : line)
            planned += item.width;
        // Lines only shrink and never widen. On a 190 mm band the room beside the photo is 157 mm
        // and each of those lines plans 150 mm, so scale is 1. On a 160 mm band the scale would be
        // 127/150 ≈ 0.85, making Nome about 80 mm.
        const double scale = std::min(1.0, room / planned);
        double x = 0;
        for (const Item& item : line) {
            const QString caption = QString::fromUtf8(item.caption);
            // The caption's width grows with its letter count: "Data Admissão:" has 14 letters,
            // giving 24.5 mm. Its value starts 1 mm after that and is 2 mm narrower than the rest
            // of the item.
            const double captionWidth = caption.size() * CharWidth;
            const double itemWidth = item.width * scale;
            band.add(Element::label(QRectF(x, y, captionWidth, 4.5), caption, font(8, true)));
            Element value = Element::data(QRectF(x + captionWidth + 1, y, itemWidth - captionWidth - 2, 4.5),
                                          QString::fromLatin1(item.field), font(9), report::Align::Left,
                                          QString::fromLatin1(item.format));
            if (line.size() == 1) { // the notes: two lines when they need them
                value.wordWrap = true;
                value.rect.setHeight(9);
            }
            band.add(value);
            x += itemWidth;
        }
        y += LineHeight;
    }
    // Nine lines leave y at 2 + 9 × 6 = 56. Adding 3 gives 59, so the rule sits at 60 mm and the
    // band is 62 mm high.
    y += 3; // the notes' second line
    band.add(Element::line(QPointF(0, y + 1), QPointF(width, y + 1), 0.4));
    band.height = y + 3;
    return band;
}

std::unique_ptr<report::RowSource> RecordCard::rows(const report::RowSource& members)
{
    return std::make_unique<CardRows>(members);
}

} // namespace reports
