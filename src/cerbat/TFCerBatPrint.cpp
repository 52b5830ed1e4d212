// The template row of "Certificado de Batismo" (read at opening, written at closing), the background picture and
// the two printouts.
#include "Certificate.h"
#include "TFCerBat.h"
#include "datastore/Conventions.h"
#include "platform/os/IniFile.h"
#include "platform/report/BandLayout.h"
#include "platform/ui/DbAction.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbRichEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MaskLineEdit.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace cerbat {

namespace {

// Point size used when a stored or selected size is zero, negative or not a number (toInt then
// gives 0).
constexpr int DefaultSize = 12;

// A stored colour is the decimal text of the integer colour value (red in the low byte).
QColor storedColor(const QVariant& stored)
{
    bool ok = false;
    const int value = stored.toString().trimmed().toInt(&ok);
    return ok ? os::IniFile::intToColor(value, Qt::black) : QColor(Qt::black);
}

// Writes the colour as the decimal integer text that storedColor reads back.
QString colorText(const QColor& color)
{
    return QString::number(os::IniFile::colorToInt(color));
}

// A stored size the list does not hold is added to it, so what was saved is what shows.
void showSize(QComboBox* box, const QVariant& stored)
{
    // Example: a stored 13 is not in the 6..72 list, so it is appended as the last item and
    // selected. A stored 0 or an empty value shows 12, which is already in the list.
    const int size = stored.toInt() > 0 ? stored.toInt() : DefaultSize;
    int index = box->findData(size);
    if (index < 0) {
        box->addItem(QString::number(size), size);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

report::ReportFont reportFont(const QFontComboBox* family, const QComboBox* size, const QColor& color)
{
    report::ReportFont f;
    f.family = family->currentFont().family();
    // The size comes from the selected item's data, not its text; a value that is not positive
    // falls back to 12.
    f.pointSize = size->currentData().toInt() > 0 ? size->currentData().toInt() : DefaultSize;
    f.color = color;
    return f;
}

void styleWidget(QWidget* w, const report::ReportFont& f)
{
    QFont font(f.family);
    font.setPointSizeF(f.pointSize);
    w->setFont(font);
    QPalette palette = w->palette();
    // Both roles get the colour, so it shows on a QLabel (WindowText) and inside a text edit
    // (Text).
    palette.setColor(QPalette::WindowText, f.color);
    palette.setColor(QPalette::Text, f.color);
    w->setPalette(palette);
}

} // namespace

void TFCerBat::loadSettings()
{
    // Gives the template a current row to read now and to edit later.
    if (m_template.isEmpty())
        ui::runDbAction([this] { m_template.append(); }); // the first row is stored when the window closes
    // Reads one font from three fields. An empty family keeps the combo's current font; the size
    // goes through showSize and the colour through storedColor.
    const auto font = [this](const char* name, const char* size, const char* color, QFontComboBox* familyBox,
                             QComboBox* sizeBox, QColor* colorValue) {
        const QString family = m_template.asString(QLatin1String(name));
        if (!family.isEmpty())
            familyBox->setCurrentFont(QFont(family));
        showSize(sizeBox, m_template.value(QLatin1String(size)));
        *colorValue = storedColor(m_template.value(QLatin1String(color)));
    };
    // Fonte1/Size1/Cor1 belong to the name, Fonte2/Size2/Cor2 to the back and
    // TextoFonte/TextoSize/TextoCor to the front text. saveTemplate writes the same fields.
    font("Fonte1", "Size1", "Cor1", m_nameFamily, m_nameSize, &m_nameColor);
    font("Fonte2", "Size2", "Cor2", m_backFamily, m_backSize, &m_backColor);
    font("TextoFonte", "TextoSize", "TextoCor", m_textFamily, m_textSize, &m_textColor);
    m_moldura->setText(m_template.asString(QStringLiteral("Moldura")));
    // The colours were set directly, without a signal, so the edits are restyled here.
    applyFonts();
}

void TFCerBat::applyFonts()
{
    // Returns until every styled widget and the back font row (built last) exist, because the font
    // rows are connected before the later tabs are built.
    if (!m_sample || !m_texto || !m_voto || !m_backSize)
        return;
    styleWidget(m_sample, reportFont(m_nameFamily, m_nameSize, m_nameColor));
    styleWidget(m_texto, reportFont(m_textFamily, m_textSize, m_textColor));
    styleWidget(m_voto, reportFont(m_backFamily, m_backSize, m_backColor));
}

void TFCerBat::memberChosen()
{
    // With no rows, or no current row, nothing changes and m_chosen keeps its value.
    if (m_members.isEmpty() || m_members.recNo() < 0)
        return;
    m_chosen = true;
    m_sample->setText(m_members.asString(QStringLiteral("Nome")));
    const QVariant reg2 = m_members.value(QStringLiteral("CodIgr"));
    // A null CodIgr skips the lookup. A failed locate leaves the church label blank, so it never
    // shows another congregation's name.
    const bool found = !reg2.isNull() && m_congregations.locate(QStringLiteral("Reg2"), reg2);
    m_igreja->setText(found ? m_congregations.asString(QStringLiteral("Igreja")) : QString());
}

void TFCerBat::chooseBackground()
{
    const QString file =
        ui::dialogs().openPictureFileName(QStringLiteral("Escolhendo Molduras para Certificado de Batismo"), {});
    // An empty name means the dialog returned no file, and nothing changes.
    if (file.isEmpty())
        return;
    // Sets Moldura in the template row but does not post it; only saveTemplate posts, when the
    // window closes.
    ui::runDbAction([&] {
        if (!m_template.isEditing())
            m_template.edit();
        m_template.setValue(QStringLiteral("Moldura"), file);
    });
    m_moldura->setText(file);
    // warn is false: a picture that fails to load only clears the preview here. frontDocument
    // reports the failure when printing.
    showBackground(false);
}

// The preview keeps the last picture until the window is opened again.
void TFCerBat::removeBackground()
{
    ui::runDbAction([&] {
        if (!m_template.isEditing())
            m_template.edit();
        // With Moldura empty, frontDocument falls back to the built-in vector background.
        m_template.setValue(QStringLiteral("Moldura"), QString());
    });
    m_moldura->clear();
}

void TFCerBat::showBackground(bool warn)
{
    const QString path = m_moldura->text();
    // An empty path returns at once and leaves the preview as it is.
    if (path.isEmpty())
        return;
    const QPixmap picture(path);
    if (picture.isNull()) {
        if (warn)
            ui::dialogs().warning(QStringLiteral("Imagem de fundo não encontrada!"));
        m_preview->clear();
        return;
    }
    m_preview->setPixmap(picture.scaled(m_preview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

std::optional<report::RenderedDocument> TFCerBat::frontDocument()
{
    // A current row alone is not enough: m_chosen is set only by memberChosen, so printing waits
    // until a name was picked.
    if (!m_chosen || m_members.isEmpty() || m_members.recNo() < 0) {
        ui::dialogs().warning(QStringLiteral("Escolha um membro!"));
        m_nomes->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    // Any text that parseScreenDate cannot turn into a valid date stops here, with the focus in
    // the date box.
    const QDate baptism = datastore::parseScreenDate(m_data->text());
    if (!baptism.isValid()) {
        ui::dialogs().warning(QStringLiteral("Coloque DATA do batismo!"));
        m_data->lineEdit()->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    CertificateFront front;
    front.name = m_members.asString(QStringLiteral("Nome"));
    front.nameFont = reportFont(m_nameFamily, m_nameSize, m_nameColor);
    const QString text = m_texto->toPlainText();
    // Example: text T gives T, a newline, then the date in words. Empty text gives only the date,
    // with no blank line before it.
    front.text = (text.isEmpty() ? QString() : text + u'\n') + datastore::DataExtenso(baptism);
    front.textFont = reportFont(m_textFamily, m_textSize, m_textColor);
    if (const QString path = m_moldura->text(); !path.isEmpty()) {
        // The picture is loaded again from the path, not taken from the preview. A path that no
        // longer loads stops printing with the warning.
        front.background.load(path);
        if (front.background.isNull()) {
            ui::dialogs().warning(QStringLiteral("Imagem de fundo não encontrada!"));
            return std::nullopt;
        }
    }
    if (m_church.isActive() && !m_church.isEmpty())
        front.logo = QImage::fromData(m_church.value(QStringLiteral("Logotipo")).toByteArray());
    const QVariant reg2 = m_members.value(QStringLiteral("CodIgr"));
    // A member whose congregation is not found gets blank lines, never another congregation's address.
    if (!reg2.isNull() && m_congregations.locate(QStringLiteral("Reg2"), reg2)) {
        front.congregation = m_congregations.asString(QStringLiteral("Igreja"));
        front.address = m_congregations.asString(QStringLiteral("Endereco"));
        front.neighbourhood = m_congregations.asString(QStringLiteral("Bairro"));
        front.city = m_congregations.asString(QStringLiteral("Cidade"));
    }
    const report::ReportDef def = certificateFront(front);
    // The layout gets a source of exactly one row, carrying the member's Registro.
    const report::MemoryRowSource row({QStringLiteral("Registro")}, {{m_members.value(QStringLiteral("Registro"))}});
    return report::BandLayout::layout(def, row);
}

report::RenderedDocument TFCerBat::backDocument()
{
    const report::ReportDef def =
        certificateBack(m_voto->toPlainText(), reportFont(m_backFamily, m_backSize, m_backColor));
    // The back belongs to no member; a single row with Reg = 1 gives the layout a row to work on.
    const report::MemoryRowSource row({QStringLiteral("Reg")}, {{1}});
    return report::BandLayout::layout(def, row);
}

// Only the template's own fields are written, over the row as it is now, so nothing another program changed in
// between is undone.
void TFCerBat::saveTemplate()
{
    ui::runDbAction([this] {
        // Reuses an edit already pending, so a Moldura changed earlier is posted together with the
        // fonts.
        if (!m_template.isEditing())
            m_template.edit();
        m_template.setValue(QStringLiteral("Fonte1"), m_nameFamily->currentFont().family());
        // The size is stored as the selected item's integer data, which showSize reads back.
        m_template.setValue(QStringLiteral("Size1"), m_nameSize->currentData());
        m_template.setValue(QStringLiteral("Cor1"), colorText(m_nameColor));
        m_template.setValue(QStringLiteral("Fonte2"), m_backFamily->currentFont().family());
        m_template.setValue(QStringLiteral("Size2"), m_backSize->currentData());
        m_template.setValue(QStringLiteral("Cor2"), colorText(m_backColor));
        m_template.setValue(QStringLiteral("TextoFonte"), m_textFamily->currentFont().family());
        m_template.setValue(QStringLiteral("TextoSize"), m_textSize->currentData());
        m_template.setValue(QStringLiteral("TextoCor"), colorText(m_textColor));
        m_template.post();
    });
}

void TFCerBat::closeEvent(QCloseEvent* event)
{
    // m_saved makes the template save only once, even if closeEvent runs again.
    if (!m_saved) {
        m_saved = true;
        saveTemplate();
    }
    ui::Form::closeEvent(event);
}

} // namespace cerbat
