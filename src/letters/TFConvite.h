#pragma once

#include "Invitation.h"
#include "platform/db/Table.h"
#include "platform/ui/Form.h"

class QMenu;

namespace forms {
class TDm;
}

namespace ui {
class DbEdit;
class DbMemo;
} // namespace ui

namespace letters {

// "Carta Convite": invitations with their heading and text in fonts and colours of their own, printed one to four
// times per sheet.
class TFConvite : public ui::Form {
    Q_OBJECT
public:
    enum class Part { Heading, Text };

    explicit TFConvite(forms::TDm& dm, QWidget* parent = nullptr);
    ~TFConvite() override;

    db::Table& invitations() { return m_convites; }
    Invitation::Content content() const;
    report::RenderedDocument document();
    void visualizar();
    void imprimir();
    void chooseFont(Part part);
    void chooseColor(Part part);
    void setAlignment(report::Align align);

private:
    QWidget* buildToolbar();
    QMenu* buildFormatMenu();
    void showFonts();

    forms::TDm& m_dm;
    db::Table m_convites;
    report::Align m_align = report::Align::Left;
    ui::DbEdit* m_cabecalho = nullptr;
    ui::DbMemo* m_texto = nullptr;
    QMenu* m_format = nullptr;
};

} // namespace letters
