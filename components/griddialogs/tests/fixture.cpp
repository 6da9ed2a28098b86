/*
 * Builds a fresh grid of three article rows for each test and records what the grid writes. SetUp
 * creates the message recorder and then the chain of memory dataset, data source and grid;
 * TearDown takes that chain apart from the grid downwards. Rows reach the grid through the data
 * source, and each OnWriteData call adds one entry to geschrieben, which the tests compare once a
 * dialog has closed.
 */
#include "fixture.h"

#include "components/griddialogs/griddialoge.h"
#include "platform/db/field.h"
#include "platform/vcl/form.h"

using mv::db::FieldType;

std::ostream& operator<<(std::ostream& os, const QString& s)
{
    // The quotes make empty texts and trailing blanks visible in a failure message.
    return os << '"' << s.toStdString() << '"';
}

void GridDialogTest::SetUp()
{
    mv::comp::GridDialogeInstallieren();
    boxen = std::make_unique<mv::vcl::ScriptedMessages>();
    bauen();
}

void GridDialogTest::TearDown()
{
    // The driver is static state of Form, and the tests' lambdas capture locals by reference, so
    // it must not outlive the test.
    mv::vcl::Form::setModalDriver(nullptr);
    // Users go before what they use: the grid holds a raw pointer to quelle, and quelle one to
    // daten.
    grid.reset();
    quelle.reset();
    daten.reset();
    boxen.reset();
}

void GridDialogTest::bauen()
{
    daten = std::make_unique<mv::db::MemoryDataSet>();
    daten->addFieldDef(QStringLiteral("NUMMER"), FieldType::Integer);
    daten->addFieldDef(QStringLiteral("NAME"), FieldType::String, 40);
    daten->addFieldDef(QStringLiteral("DATUM"), FieldType::Date);
    daten->addFieldDef(QStringLiteral("PREIS"), FieldType::Float);
    daten->addFieldDef(QStringLiteral("AKTIV"), FieldType::String, 1);
    daten->addFieldDef(QStringLiteral("KLEIN"), FieldType::Smallint);
    daten->addFieldDef(QStringLiteral("GROSS"), FieldType::Largeint);
    daten->createDataSet();
    struct Z {
        int nr;
        const char* name;
        QDate datum;
        double preis;
        const char* aktiv;
    };
    for (const Z& z : {Z{1, "Blech 2 mm", QDate(2024, 1, 15), 12.5, "J"}, Z{2, "Winkel", QDate(2024, 2, 1), 3.25, "N"},
                       Z{3, "Flansch", QDate(2024, 3, 9), 48.0, "J"}}) {
        daten->append();
        daten->fieldByName(QStringLiteral("NUMMER")).setAsInteger(z.nr);
        daten->fieldByName(QStringLiteral("NAME")).setAsString(QString::fromUtf8(z.name));
        daten->fieldByName(QStringLiteral("DATUM")).setAsDate(z.datum);
        daten->fieldByName(QStringLiteral("PREIS")).setAsDouble(z.preis);
        daten->fieldByName(QStringLiteral("AKTIV")).setAsString(QString::fromLatin1(z.aktiv));
        daten->fieldByName(QStringLiteral("KLEIN")).setAsInteger(z.nr);
        // Multiplying in 64 bits gives values beyond the 32-bit range, such as 20000000000 for
        // article 2.
        daten->fieldByName(QStringLiteral("GROSS")).setAsInt64(qint64(z.nr) * 10000000000LL);
        daten->post();
    }
    daten->first();
    quelle = std::make_unique<mv::db::DataSource>();
    quelle->setDataSet(daten.get());
    grid = std::make_unique<mv::comp::TwowDBGrid>();
    grid->setObjectName(QStringLiteral("grdArtikel"));
    grid->resize(700, 300);
    for (const char* f : {"NUMMER", "NAME", "DATUM", "PREIS", "AKTIV", "KLEIN", "GROSS"}) {
        mv::comp::TwowDBGridColumn* c = grid->Columns().Add();
        c->SetFieldName(QString::fromLatin1(f));
        c->SetTitle(QString::fromLatin1(f));
        c->SetWidth(90);
    }
    grid->KeyField = QStringLiteral("NUMMER");
    grid->SetDataSource(quelle.get());
    grid->OnWriteData = [this](mv::comp::TwowCustomDBGrid& g, mv::comp::TwowDBGridColumn& c) {
        // The value is read back from the grid during the event, giving entries like "AKTIV=J".
        geschrieben << c.Name() + QLatin1Char('=') + g.GetAsString(c.Name());
    };
    grid->show();
}

void GridDialogTest::bearbeitbar(const char* name, bool inPlace, const QString& dialogText)
{
    // This switch is grid-wide and stays off for the rest of the test, not just for the named
    // column.
    grid->ReadOnly = false;
    mv::comp::TwowDBGridColumn* c = spalte(name);
    c->Editable = true;
    c->ReadOnly = false;
    c->InlineEdit = inPlace;
    c->DialogText = dialogText;
}
