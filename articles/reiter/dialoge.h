#pragma once
// The two small dialogs of the article master:
//  - TFArtikelbez: edits a memo field of any dataset (mode 0) or a free
//    text handed over by the caller (mode 1); "Übernehmen" posts the bound
//    dataset (the caller commits) or keeps the text, "Abbrechen" cancels the
//    edit or answers "#NULL#";
//  - TFKopieName ("Kopieren von Objekte"): asks for the number of a copy;
//    the trimmed, upper-cased number is its choice (_Auswahl_Geben).
#include <optional>

#include "core/forms/quorform_mv.h"
#include "core/schnittstellen/textbearbeitung.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QGroupBox;
namespace mv::comp {
class TInfoPanel;
}
namespace mv::db {
class DataSource;
}
namespace mv::vcl {
class DBMemo;
}

class TFArtikelbez : public TFQuorForm_MV {
    Q_OBJECT
    Q_PROPERTY(QString Text READ text)
public:
    Q_INVOKABLE explicit TFArtikelbez(QWidget* owner = nullptr);
    ~TFArtikelbez() override;

    Q_INVOKABLE void _Set_Caption(const QString& Text);
    Q_INVOKABLE void _Set_Titel(const QString& Text);
    // the header text from the current caption (the argument is not used)
    Q_INVOKABLE void _Set_Hinweistext(const QString& Text);
    Q_INVOKABLE void _Set_Bezeichnung(const QString& Text);
    Q_INVOKABLE void _Set_Modus(int Modus);
    Q_INVOKABLE void _Set_Text(const QString& Text);
    // mode 0: the memo edits this field of the dataset (a mv::db::DataSet)
    Q_INVOKABLE void _Set_Datenfeld(QObject* DataSet, const QString& Feld);

    // set up in one step: mode 0 on the field of the dataset, or mode 1 on
    // the free text; caption, header and frame label from the description
    void Feld_Einrichten(const TTextdialog& Dialog, mv::db::DataSet* DataSet, const QString& Feld);
    void Text_Einrichten(const TTextdialog& Dialog, const QString& Text);

    void Uebernehmen();
    void Abbrechen();

    int modus() const { return m_modus; }
    QString text() const { return Bearbeitungstext; }

    QString Bearbeitungstext;
    mv::comp::TInfoPanel* ip_Kopf;
    QGroupBox* ip_Bezeichung;
    QStackedWidget* stk_Text;
    mv::vcl::DBMemo* dbm_Text;
    QPlainTextEdit* mem_Text;
    mv::db::DataSource* ds_Text;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;

protected:
    void keyDown(mv::vcl::KeyEventArgs& args) override;

private:
    void einrichten(const TTextdialog& Dialog);

    int m_modus = 0;
};

// The text dialog made through the register (a missing one is reported and
// answers as cancelled), set up, shown modally and freed: a field of the
// dataset (true when taken over) or a free text (nothing when cancelled).
bool _Textdialog_Feld(QWidget* Besitzer, const TTextdialog& Dialog, mv::db::DataSet& DataSet, const QString& Feld);
std::optional<QString> _Textdialog_Text(QWidget* Besitzer, const TTextdialog& Dialog, const QString& Text);

class TFKopieName : public TFQuorForm_MV {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFKopieName(QWidget* owner = nullptr);
    ~TFKopieName() override;

    // modes 0 article, 1 pre-calculation article, 2 material, 3 bill of
    // materials, 4 work plan; other values change nothing
    Q_INVOKABLE void _Set_Modus(int Modus);
    void setNurZiffern(bool on);
    bool nurZiffern() const { return NurZiffern; }

    void OK();
    void Abbrechen();

    bool NurZiffern = false;
    mv::comp::TInfoPanel* ip_Kopf;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLineEdit* ed_Nummer;
    QPushButton* btn_OK;
    QPushButton* btn_Abbrechen;
};
