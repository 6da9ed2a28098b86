#pragma once
// ISpeicherSeite: a page form that another window embeds (the pages of
// the settings dialog). The window's "Speichern" asks each page it created
// to save what it holds; a page with nothing to save does not derive from
// it.
class ISpeicherSeite {
public:
    virtual ~ISpeicherSeite() = default;
    // writes the page's changes; the page shows a failure itself
    virtual void Seite_Speichern() = 0;
};
