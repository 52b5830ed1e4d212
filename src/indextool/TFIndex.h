#pragma once

#include "platform/db/Database.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TFIndex;
}

namespace indextool {

class IndexRebuilder;

// The index tool's one window: "Indexar" re-creates every table's indexes with a running caption and gauge.
class TFIndex : public QDialog {
    Q_OBJECT
public:
    explicit TFIndex(db::Database& database, QWidget* parent = nullptr);
    ~TFIndex() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void index();
    void showStep(const QString& caption);

    std::unique_ptr<Ui::TFIndex> m_ui;
    IndexRebuilder* m_rebuilder;
};

} // namespace indextool
