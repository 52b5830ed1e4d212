/*
 * Builds the listing tests' register inside a fresh test installation. It fills the head church
 * row, one coded row in each lookup table (kept by name in m_code), two congregations in m_reg2
 * and six members in m_member, then names Betel's pastor and creates a data module set to Betel.
 * The constructor's order matters: congregations must exist before members point at them, and
 * members must exist before Betel's CdPastor can name one. The free helpers read rendered report
 * pages and a form's member grid for the tests' checks.
 */
#include "ListingFixture.h"

#include "FormTesting.h"
#include "platform/db/Database.h"
#include "platform/ui/DbGrid.h"

#include <QDir>
#include <QImage>

ListingFixture::ListingFixture()
{
    // The installation is handed the fixture's dialogs and fixed clock. Both are declared before
    // m_installation, so they already exist when it is built.
    m_installation = std::make_unique<TestInstallation>(m_dialogs, &m_clock);
    // The filter after the table name is empty, so the head church values are written without
    // choosing a row by key.
    db().update(QStringLiteral("TbIgr"), {},
                {{"Igreja", "Igreja Evangélica Matriz"}, {"Endereco", "Rua da Matriz, 10"}, {"Cidade", "Campinas"}});
    // Each lookup row gets its code explicitly. m_code keeps the key that add returns, under a
    // short name the tests ask for through code().
    m_code["Centro"] = add("TbBairro", {{"CodBairr", 801}, {"Bairro", "Centro"}});
    m_code["Vila Nova"] = add("TbBairro", {{"CodBairr", 802}, {"Bairro", "Vila Nova"}});
    m_code["Campinas"] = add("TbCidade", {{"CdCidade", 901}, {"Cidade", "Campinas"}, {"UF", "SP"}});
    m_code["Norte"] = add("TbCampo", {{"CodCampo", 71}, {"Campo", "Campo Norte"}});
    m_code["Comungante"] = add("TbSituc", {{"CodSitu", 61}, {"Situacao", "Comungante"}});
    m_code["Pedreiro"] = add("TbProfs", {{"CodProfs", 51}, {"Profissao", "Pedreiro"}});
    m_code["Louvor"] = add("TbMinis1", {{"CodMnt", 41}, {"Ministerio", "Louvor"}});
    m_code["Batismo"] = add("TbAdm", {{"CodAdm", 31}, {"Admissao", "Batismo"}});
    m_code["Mudança"] = add("TbRem", {{"CodRem", 21}, {"Remocao", "Mudança"}});

    // Betel is placed in the Campo Norte field through code 71, inserted just above; Sião gets no
    // field.
    m_reg2["Betel"] = add("TbIgr2", {{"Igreja", "Betel"}, {"Ativo", true}, {"CdCampo", 71}});
    m_reg2["Sião"] = add("TbIgr2", {{"Igreja", "Sião"}, {"Ativo", true}});
    // The keys come back from the inserts, so the member rows below use these variables instead of
    // fixed numbers.
    const int betel = m_reg2["Betel"], siao = m_reg2["Sião"];

    // A solid 60 by 80 image is saved under the installation's home, giving Carlos Souza a photo
    // file that exists on disk.
    QImage photo(60, 80, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    photo.save(photoPath());

    // kind goes into Membro and cdAss into CdAss. Daniel is kind 2 and Elisa kind 3, while the
    // rest are kind 1; Fábio is the only member of Sião.
    struct Row {
        const char* nome;
        int igreja, kind, cdAss;
        const char* endereco;
        const char* fone;
    };
    const Row rows[] = {
        {"Carlos Souza", betel, 1, 30, "Rua B, 5", "19 3333-0001"},
        {"Álvaro Lima", betel, 1, 10, "Rua C, 9", ""},
        {"Beatriz Ramos", betel, 1, 20, "Rua A, 7", "19 3333-0003"},
        {"Daniel Inativo", betel, 2, 40, "Rua D, 1", "19 3333-0004"},
        {"Elisa Criança", betel, 3, 50, "Rua E, 2", ""},
        {"Fábio de Sião", siao, 1, 60, "Rua F, 3", "81 3333-0006"},
    };
    // Every member lives in neighbourhood 801, Centro. Names go through fromUtf8 because the
    // literals hold accented letters.
    for (const Row& r : rows) {
        QVariantMap values{{"Nome", QString::fromUtf8(r.nome)},
                           {"CodIgr", r.igreja},
                           {"Membro", r.kind},
                           {"CdAss", r.cdAss},
                           {"Endereco", QString::fromUtf8(r.endereco)},
                           {"CdBai", 801},
                           {"Fone", QString::fromUtf8(r.fone)}};
        // Only Carlos Souza gets the full record: photo, parents, city 901, every coded value
        // created above and all five dates. Inserting a map overwrites nothing here, since none of
        // these keys is in the base values.
        if (QString::fromUtf8(r.nome) == QStringLiteral("Carlos Souza"))
            values.insert(QVariantMap{{"Foto", photoPath()},
                                      {"Sx", "M"},
                                      {"Pai", "José Souza"},
                                      {"Mae", "Ana Souza"},
                                      {"Cep", "13000-000"},
                                      {"CdCidade", 901},
                                      {"Celular", "19 99999-0001"},
                                      {"FoneComercial", "19 3232-0001"},
                                      {"CdSitu", 61},
                                      {"CdProfs", 51},
                                      {"CdMin", 41},
                                      {"CdAdm", 31},
                                      {"CdRem", 21},
                                      {"DataNascimento", QDate(1970, 5, 4)},
                                      {"DataBatismo", QDate(1990, 6, 7)},
                                      {"DataAdmissao", QDate(1991, 8, 9)},
                                      {"DataExclusao", QDate(2020, 1, 2)},
                                      {"Alteracao", QDate(2023, 11, 12)},
                                      {"TransferidoDe", "Igreja de Sumaré"},
                                      {"Obs", "Dizimista fiel"}});
        // Beatriz names a photo path under the temp directory that this fixture never writes, so
        // she has a picture field whose file is not created.
        if (QString::fromUtf8(r.nome) == QStringLiteral("Beatriz Ramos"))
            values.insert("Foto", QDir::temp().filePath(QStringLiteral("sacrium-no-such-photo.png")));
        // The key is stored under the decoded name, so member("Álvaro Lima") finds it.
        m_member[QString::fromUtf8(r.nome)] = add("TbCad", values);
    }
    // This runs after the loop because Carlos's key exists only once his row is inserted. The
    // filter on Reg2 changes Betel's row alone.
    db().update(QStringLiteral("TbIgr2"), db::Filter::eq(QStringLiteral("Reg2"), betel),
                {{"CdPastor", m_member["Carlos Souza"]}});
    // The data module is created after every row exists and is then pointed at Betel.
    m_dm = std::make_unique<forms::TDm>(db());
    m_dm->setCurrentCongregation(betel);
}

ListingFixture::~ListingFixture()
{
    // The data module was built on the installation's database, so it is dropped first.
    m_dm.reset();
    m_installation.reset();
}

QString ListingFixture::photoPath() const
{
    // The path depends on the installation's home, so it can only be called while m_installation
    // exists.
    return m_installation->home().path() + QStringLiteral("/foto-carlos.png");
}

int ListingFixture::add(const QString& table, QVariantMap values)
{
    // The key that insert returns is narrowed to int for the hashes and filters.
    return int(db().insert(table, values));
}

QStringList allTexts(const report::RenderedDocument& doc)
{
    QStringList all;
    // Appends pageTexts of each page in page order.
    for (int p = 0; p < doc.pages.size(); ++p)
        all += doc.pageTexts(p);
    return all;
}

QString valueAfter(const QStringList& texts, const QString& caption)
{
    // indexOf finds only the first exact match. value(at + 1) returns an empty string when the
    // caption is the last text; for example, texts {"Nome"} with caption "Nome" give at 0 and an
    // empty value(1).
    const qsizetype at = texts.indexOf(caption);
    return at < 0 ? QString() : texts.value(at + 1);
}

QRectF itemRect(const report::RenderedDocument& doc, int page, const QString& text)
{
    // value(page) yields an empty page for an out-of-range index, so nothing matches then. A
    // multi-line item matches when its lines, joined by single spaces, equal text.
    for (const report::RenderedItem& item : doc.pages.value(page).items)
        if (item.kind == report::RenderedItem::Kind::Text && item.lines.join(u' ') == text)
            return item.rect;
    return {};
}

QStringList gridColumn(const QObject* form, int column)
{
    // require looks the grid up by object name. A null result returns the empty list instead of
    // dereferencing it.
    const auto* grid = require<ui::DbGrid>(form, QStringLiteral("membrosGrid"));
    QStringList out;
    if (!grid)
        return out;
    const QAbstractItemModel* model = grid->model();
    // Reads the display role of each model row in the given column.
    for (int row = 0; row < model->rowCount(); ++row)
        out.append(model->index(row, column).data().toString());
    return out;
}

QStringList gridTitles(const QObject* form)
{
    const auto* grid = require<ui::DbGrid>(form, QStringLiteral("membrosGrid"));
    QStringList out;
    if (!grid)
        return out;
    // Reads the horizontal header text of each model column.
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        out.append(grid->model()->headerData(c, Qt::Horizontal).toString());
    return out;
}
