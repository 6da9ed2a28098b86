#pragma once
// TqvDesignManager: holds one design (TDesign, the tree of appearance
// records) under a design category. The design data module looks managers
// up by category and puts their values on forms; the manager itself applies
// nothing. Three colour presets fill a design at once (Office 2007 Luna,
// Office 2003 Olive and Silver); the stored form of a design is the list of
// its property paths with their values (SaveToStrings / LoadFromStrings).
#include <QObject>
#include <QStringList>

#include "components/design/designrecords.h"

namespace mv::comp {

class TqvDesignManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TqvDesignManager")
public:
    enum TqvStyle { tqvNone, tqvCustom, tqvOffice2007Luna_1, tqvOffice2003Olive_1, tqvOffice2003Silver_1 };
    Q_ENUM(TqvStyle)

    explicit TqvDesignManager(QObject* owner = nullptr);

    QString About() const { return m_about; }
    void SetAbout(const QString& v) { m_about = v; }
    TDesign* Design() const { return m_design; }
    TqvStyle Style() const { return m_style; }
    // stores the style; only the form designer fills in its preset, so at
    // run time the stored values stand
    void SetStyle(TqvStyle s);
    QString DesignCategory() const { return m_category; }
    void SetDesignCategory(const QString& v) { m_category = v; }

    // fill the whole design with a preset (pictures and the menu border
    // colour stay as they are)
    void ApplyLunaPreset();
    void ApplyOlivePreset();
    void ApplySilverPreset();

    // the stored form: "About=…", "Style=…", "DesignCategory=…", then one
    // line per value, "Design.dForm.ColorBackground=16448245"
    QStringList SaveToStrings() const;
    // reads the stored form; unknown paths are skipped; the style is only
    // stored, whatever the values
    void LoadFromStrings(const QStringList& lines);
    // one value by its path below the manager ("Design.dwwGrid.ColorTitle")
    QVariant ValueByPath(const QString& path) const;

private:
    QString m_about = QStringLiteral("Version 1.1");
    TDesign* m_design;
    TqvStyle m_style = tqvNone;
    QString m_category;
};

} // namespace mv::comp
