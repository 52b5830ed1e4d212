#pragma once

#include "platform/ui/Form.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace db {
class Table;
}

namespace creden {

// "Cadastro de Imagem para Carteira": the front and back pictures of models 1 and 2, kept as paths in the
// configuration row.
class TFCartMemImg : public ui::Form {
    Q_OBJECT
public:
    // `tab`: 0 the front, 1 the back.
    TFCartMemImg(db::Table& config, int tab, QWidget* parent = nullptr);
    ~TFCartMemImg() override;

private:
    void showTab(int tab);
    void choosePicture();
    void clearPicture();
    void cancelEdit();
    void save();
    void showStored(int tab, bool warn);
    QString field(int tab) const;

    db::Table& m_config;
    QTabWidget* m_tabs = nullptr;
    std::array<QLineEdit*, 2> m_path{};
    std::array<QLabel*, 2> m_preview{};
    std::array<bool, 2> m_checked{};
};

} // namespace creden
