#pragma once

#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/report/RenderedDocument.h"
#include "platform/ui/Form.h"

#include <optional>

class QComboBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class DbDateEdit;
class DbGrid;
class DbRichEdit;
} // namespace ui

namespace cerbat {

// "Certificado de Batismo": the member, the fonts and colours, the texts and the background of the certificate,
// kept in the template row, which is read when the window opens and written when it closes.
class TFCerBat : public ui::Form {
    Q_OBJECT
public:
    explicit TFCerBat(db::Database& db, QWidget* parent = nullptr);
    ~TFCerBat() override;

    db::Query& members() { return m_members; }
    db::Table& templateRow() { return m_template; }

    // The checks of "Imprimir", then the front; nothing (the reason shown) when a check stops it.
    std::optional<report::RenderedDocument> frontDocument();
    report::RenderedDocument backDocument();
    void saveTemplate(); // what closing the window stores

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildNameTab();
    QWidget* buildPictureTab();
    QWidget* buildBackTab();
    QWidget* fontRow(const QString& prefix, QFontComboBox** family, QComboBox** size, QPushButton** color);
    void loadSettings();
    void applyFonts();
    void memberChosen();
    void chooseBackground();
    void removeBackground();
    void showBackground(bool warn);

    db::Database& m_db;
    db::Table m_church;
    db::Query m_members;
    db::Table m_template;
    db::Table m_congregations;
    bool m_saved = false;
    bool m_chosen = false; // a member was picked in the list

    ui::DbGrid* m_nomes = nullptr;
    QLabel* m_igreja = nullptr;
    QLabel* m_sample = nullptr;
    ui::DbDateEdit* m_data = nullptr;
    ui::DbRichEdit* m_texto = nullptr;
    ui::DbRichEdit* m_voto = nullptr;
    QLineEdit* m_moldura = nullptr;
    QLabel* m_preview = nullptr;
    QFontComboBox* m_nameFamily = nullptr;
    QComboBox* m_nameSize = nullptr;
    QPushButton* m_nameColorButton = nullptr;
    QFontComboBox* m_textFamily = nullptr;
    QComboBox* m_textSize = nullptr;
    QPushButton* m_textColorButton = nullptr;
    QFontComboBox* m_backFamily = nullptr;
    QComboBox* m_backSize = nullptr;
    QPushButton* m_backColorButton = nullptr;
    QColor m_nameColor = Qt::black;
    QColor m_textColor = Qt::black;
    QColor m_backColor = Qt::black;
};

} // namespace cerbat
