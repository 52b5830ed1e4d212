#pragma once

#include <QDialog>

class QLabel;

namespace shell {

// The credits box of Ajuda > "Créditos": the system's title, a picture, the vendor's contact and web address.
class TFCreditos : public QDialog {
    Q_OBJECT
public:
    explicit TFCreditos(QWidget* parent = nullptr);

    static void showModal(QWidget* parent);

private:
    QLabel* m_siteLabel;
};

} // namespace shell
