#pragma once
// Building the pages of the settings dialog: controls bound to a column of
// the settings record, and controls that show a named parameter and write it
// back on every save.
//
// A parameter control is filled from the value the core holds
// (_Gecachter_Parameter) and registers what it writes: a check box writes
// "J" or "N" and is ticked for "J" (upper-cased, trimmed; "exact": only the
// text "J"); a value-list combo ("shown text\tstored value") stores the
// chosen entry's value and keeps the stored value while it has no choice; a
// text combo, edit, label or spin stores its text.
#include <QGroupBox>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/util/texte.h"  // _JN_Aus_Bool, _Ist_J
#include "platform/vcl/dataaware.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QRadioButton;
class QSpinBox;
class QWidget;
namespace mv::db {
class DataSource;
}
namespace mv::vcl {
class DBCheckBox;
class DBComboBox;
class DBEdit;
}

// the value the core holds for a parameter name ("" for names it does not keep)
QString _Gecachter_Parameter(const QString& Name);

// A group of option buttons for one field: the button whose value the field
// holds is chosen (none for other values); a click puts the record into
// editing and writes the button's value.
class TDBRadioGroup : public QGroupBox, public mv::vcl::DataAware {
    Q_OBJECT
public:
    // items "caption\tvalue"
    TDBRadioGroup(const QString& Titel, const QStringList& Eintraege, QWidget* parent = nullptr);
    QRadioButton* Knopf(int Index) const;
    int Gewaehlt() const;
    void Waehlen(int Index);

private:
    void feldZeigen();
    QButtonGroup* m_gruppe;
    QStringList m_werte;
    bool m_zeigen = false;
};

// Two option buttons, named and captioned, in a box of their own without
// margins: one below the other, or side by side.
struct TKnopfPaar {
    QWidget* Box;
    QRadioButton* Erster;
    QRadioButton* Zweiter;
};
TKnopfPaar knopfPaar(QWidget* Eltern, const QString& Name1, const QString& Text1, const QString& Name2,
                     const QString& Text2, Qt::Orientation Richtung = Qt::Vertical);

// One parameter the dialog writes: name, remark and the value from its control.
struct TParameterFeld {
    QString Name;
    QString Bemerkung;
    std::function<QString()> Wert;
};

class TSeitenbau {
public:
    TSeitenbau(QWidget* Seite, mv::db::DataSource* System, QList<TParameterFeld>& Parameter);

    QFormLayout* form() const { return m_form; }
    QWidget* seite() const { return m_seite; }

    // a caption line of the page
    QLabel* Text(const QString& Text);
    // --- bound to a column of SYSTEM -------------------------------------------
    mv::vcl::DBEdit* Edit(const char* Name, const QString& Beschriftung, const char* Spalte);
    mv::vcl::DBCheckBox* Haken(const char* Name, const QString& Text, const char* Spalte);
    mv::vcl::DBComboBox* Combo(const char* Name, const QString& Beschriftung, const char* Spalte,
                               const QStringList& Eintraege);
    TDBRadioGroup* Optionen(const char* Name, const QString& Titel, const char* Spalte, const QStringList& Eintraege);
    // --- a named parameter -------------------------------------------------------
    QCheckBox* PHaken(const char* Name, const QString& Text, const QString& Parameter,
                      const QString& Bemerkung = QString(), bool Exakt = false);
    QComboBox* PCombo(const char* Name, const QString& Beschriftung, const QString& Parameter,
                      const QStringList& Eintraege, const QString& Bemerkung = QString());
    QComboBox* PComboText(const char* Name, const QString& Beschriftung, const QString& Parameter,
                          const QStringList& Eintraege, const QString& Bemerkung = QString());
    QSpinBox* PSpin(const char* Name, const QString& Beschriftung, const QString& Parameter, int Min, int Max,
                    const QString& Bemerkung = QString());
    // two option buttons: the first is chosen when `Erster` says so for the
    // value (default: the value is `Wert1` exactly, or by _Ist_J when `Wert1`
    // is "J"); they write Wert1 or Wert2
    QPair<QRadioButton*, QRadioButton*> PPaar(const char* Name1, const QString& Text1, const char* Name2,
                                               const QString& Text2, const QString& Parameter, const QString& Wert1,
                                               const QString& Wert2, const QString& Bemerkung = QString(),
                                               std::function<bool(const QString&)> Erster = {});

    // registers a parameter written from a control of the caller
    void Parameter(const QString& Name, const QString& Bemerkung, std::function<QString()> Wert);

private:
    QWidget* m_seite;
    QFormLayout* m_form;
    mv::db::DataSource* m_system;
    QList<TParameterFeld>& m_parameter;
};
