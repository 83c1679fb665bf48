<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>FolderRowGroup</name>
    <message>
        <source>changed</source>
        <translation>geändert</translation>
    </message>
    <message>
        <source>added</source>
        <translation>hinzugefügt</translation>
    </message>
    <message>
        <source>deleted</source>
        <translation>gelöscht</translation>
    </message>
    <message>
        <source>file against folder</source>
        <translation>Datei gegen Ordner</translation>
    </message>
    <message>
        <source>Comparing</source>
        <translation>Wird verglichen</translation>
    </message>
    <message>
        <source>Same</source>
        <translation>Gleich</translation>
    </message>
    <message>
        <source>Changed</source>
        <translation>Geändert</translation>
    </message>
    <message>
        <source>Only in first</source>
        <translation>Nur im ersten</translation>
    </message>
    <message>
        <source>Only in second</source>
        <translation>Nur im zweiten</translation>
    </message>
    <message>
        <source>File against folder</source>
        <translation>Datei gegen Ordner</translation>
    </message>
    <message>
        <source>First changed</source>
        <translation>Im ersten geändert</translation>
    </message>
    <message>
        <source>Second changed</source>
        <translation>Im zweiten geändert</translation>
    </message>
    <message>
        <source>Both alike</source>
        <translation>Beide gleich</translation>
    </message>
    <message>
        <source>Conflicts</source>
        <translation>Konflikte</translation>
    </message>
    <message>
        <source>Unreadable</source>
        <translation>Nicht lesbar</translation>
    </message>
    <message>
        <source>First: %1</source>
        <translation>Im ersten: %1</translation>
    </message>
    <message>
        <source>Second: %1</source>
        <translation>Im zweiten: %1</translation>
    </message>
    <message>
        <source>Both alike: %1</source>
        <translation>Beide gleich: %1</translation>
    </message>
    <message>
        <source>Conflict: %1</source>
        <translation>Konflikt: %1</translation>
    </message>
    <message>
        <source>Comparing...</source>
        <translation>Wird verglichen...</translation>
    </message>
</context>
<context>
    <name>tolvane::ActionTable</name>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save the active document</source>
        <translation>Das aktive Dokument speichern</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>Save the active document with a new name</source>
        <translation>Das aktive Dokument unter einem neuen Namen speichern</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken...</translation>
    </message>
    <message>
        <source>Print the active document</source>
        <translation>Das aktive Dokument drucken</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Print Pre&amp;view...</source>
        <translation>Druck&amp;vorschau...</translation>
    </message>
    <message>
        <source>Display full pages</source>
        <translation>Ganze Seiten anzeigen</translation>
    </message>
    <message>
        <source>Page Set&amp;up...</source>
        <translation>Seite ein&amp;richten...</translation>
    </message>
    <message>
        <source>Change the printing options</source>
        <translation>Die Druckeinstellungen ändern</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Quit the application; prompts to save documents</source>
        <translation>Das Programm beenden; fragt, ob Dokumente gespeichert werden sollen</translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation>&amp;Werkzeugleiste</translation>
    </message>
    <message>
        <source>Show or hide the toolbar</source>
        <translation>Die Werkzeugleiste ein- oder ausblenden</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>&amp;Statusleiste</translation>
    </message>
    <message>
        <source>Show or hide the status bar</source>
        <translation>Die Statusleiste ein- oder ausblenden</translation>
    </message>
    <message>
        <source>Results &amp;Bar</source>
        <translation>&amp;Ergebnisleiste</translation>
    </message>
    <message>
        <source>Show or hide the results bar</source>
        <translation>Die Ergebnisleiste ein- oder ausblenden</translation>
    </message>
    <message>
        <source>&amp;Drawing Mode:</source>
        <translation>&amp;Darstellung:</translation>
    </message>
    <message>
        <source>   Color By T&amp;ype</source>
        <translation>   Nach &amp;Art färben</translation>
    </message>
    <message>
        <source>Color merge text by type of change</source>
        <translation>Den Text nach der Art der Änderung färben</translation>
    </message>
    <message>
        <source>Color By Type</source>
        <translation>Nach Art färben</translation>
    </message>
    <message>
        <source>   Color By &amp;Origin</source>
        <translation>   Nach &amp;Herkunft färben</translation>
    </message>
    <message>
        <source>Color according to file of origin</source>
        <translation>Nach der Datei färben, aus der eine Zeile stammt</translation>
    </message>
    <message>
        <source>Color By Origin</source>
        <translation>Nach Herkunft färben</translation>
    </message>
    <message>
        <source>   &amp;Change Bars</source>
        <translation>   Änderungs&amp;balken</translation>
    </message>
    <message>
        <source>Show diffs using change bars</source>
        <translation>Unterschiede mit Änderungsbalken zeigen</translation>
    </message>
    <message>
        <source>Change Bars</source>
        <translation>Änderungsbalken</translation>
    </message>
    <message>
        <source>   &amp;Preview Output</source>
        <translation>   Ausgabe&amp;vorschau</translation>
    </message>
    <message>
        <source>Show text as preview of default output</source>
        <translation>Den Text als Vorschau der Standardausgabe zeigen</translation>
    </message>
    <message>
        <source>Preview Output</source>
        <translation>Ausgabevorschau</translation>
    </message>
    <message>
        <source>   Side by S&amp;ide</source>
        <translation>   &amp;Nebeneinander</translation>
    </message>
    <message>
        <source>Show the files side by side, their lines facing each other</source>
        <translation>Die Dateien nebeneinander zeigen, ihre Zeilen einander gegenüber</translation>
    </message>
    <message>
        <source>Side by Side</source>
        <translation>Nebeneinander</translation>
    </message>
    <message>
        <source>Scroll Co&amp;lumns Together</source>
        <translation>Spalten &amp;gemeinsam scrollen</translation>
    </message>
    <message>
        <source>Scroll the side-by-side columns across together</source>
        <translation>Die nebeneinanderstehenden Spalten gemeinsam waagerecht scrollen</translation>
    </message>
    <message>
        <source>Line &amp;Numbers</source>
        <translation>&amp;Zeilennummern</translation>
    </message>
    <message>
        <source>Show each file&apos;s line number beside every row</source>
        <translation>Neben jeder Zeile ihre Nummer in jeder Datei zeigen</translation>
    </message>
    <message>
        <source>Show E&amp;xclusions</source>
        <translation>Ausgeschlossene Zei&amp;len zeigen</translation>
    </message>
    <message>
        <source>Show lines which are excluded from merge result</source>
        <translation>Zeilen zeigen, die vom Ergebnis ausgeschlossen sind</translation>
    </message>
    <message>
        <source>Show Exclusions</source>
        <translation>Ausgeschlossene Zeilen zeigen</translation>
    </message>
    <message>
        <source>&amp;Diff...</source>
        <translation>&amp;Vergleichen...</translation>
    </message>
    <message>
        <source>Display the differences between two files</source>
        <translation>Die Unterschiede zwischen zwei Dateien anzeigen</translation>
    </message>
    <message>
        <source>Diff</source>
        <translation>Vergleichen</translation>
    </message>
    <message>
        <source>&amp;Merge...</source>
        <translation>&amp;Zusammenführen...</translation>
    </message>
    <message>
        <source>Merge two versions of a file</source>
        <translation>Zwei Fassungen einer Datei zusammenführen</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Zusammenführen</translation>
    </message>
    <message>
        <source>&amp;Next Diff</source>
        <translation>&amp;Nächster Unterschied</translation>
    </message>
    <message>
        <source>Advance to the next difference</source>
        <translation>Zum nächsten Unterschied gehen</translation>
    </message>
    <message>
        <source>Next Diff</source>
        <translation>Nächster Unterschied</translation>
    </message>
    <message>
        <source>P&amp;revious Diff</source>
        <translation>&amp;Vorheriger Unterschied</translation>
    </message>
    <message>
        <source>Go back to the previous difference</source>
        <translation>Zum vorherigen Unterschied zurückgehen</translation>
    </message>
    <message>
        <source>Previous Diff</source>
        <translation>Vorheriger Unterschied</translation>
    </message>
    <message>
        <source>Next C&amp;onflict</source>
        <translation>Nächster Konf&amp;likt</translation>
    </message>
    <message>
        <source>Advance to the next conflict</source>
        <translation>Zum nächsten Konflikt gehen</translation>
    </message>
    <message>
        <source>Next Conflict</source>
        <translation>Nächster Konflikt</translation>
    </message>
    <message>
        <source>Pre&amp;vious Conflict</source>
        <translation>Vorheriger Kon&amp;flikt</translation>
    </message>
    <message>
        <source>Go back to the previous conflict</source>
        <translation>Zum vorherigen Konflikt zurückgehen</translation>
    </message>
    <message>
        <source>Previous Conflict</source>
        <translation>Vorheriger Konflikt</translation>
    </message>
    <message>
        <source>Next &amp;Unresolved Conflict</source>
        <translation>Nächster &amp;ungelöster Konflikt</translation>
    </message>
    <message>
        <source>Advance to the next conflict that is not resolved yet</source>
        <translation>Zum nächsten Konflikt gehen, der noch nicht gelöst ist</translation>
    </message>
    <message>
        <source>Previous Unreso&amp;lved Conflict</source>
        <translation>Vorheriger ungelöster K&amp;onflikt</translation>
    </message>
    <message>
        <source>Go back to the previous conflict that is not resolved yet</source>
        <translation>Zum vorherigen Konflikt zurückgehen, der noch nicht gelöst ist</translation>
    </message>
    <message>
        <source>&amp;Include/Exclude</source>
        <translation>&amp;Aufnehmen/Ausschließen</translation>
    </message>
    <message>
        <source>Toggle inclusion/exclusion of selected text</source>
        <translation>Den ausgewählten Text in das Ergebnis aufnehmen oder daraus ausschließen</translation>
    </message>
    <message>
        <source>Include/Exclude</source>
        <translation>Aufnehmen/Ausschließen</translation>
    </message>
    <message>
        <source>&amp;Edit Selection</source>
        <translation>Auswahl &amp;bearbeiten</translation>
    </message>
    <message>
        <source>Edit the currently selected text</source>
        <translation>Den ausgewählten Text bearbeiten</translation>
    </message>
    <message>
        <source>Edit Selection</source>
        <translation>Auswahl bearbeiten</translation>
    </message>
    <message>
        <source>Use &amp;First</source>
        <translation>&amp;Erste übernehmen</translation>
    </message>
    <message>
        <source>Take the first file&apos;s lines of the current conflict or difference</source>
        <translation>Die Zeilen der ersten Datei im aktuellen Konflikt oder Unterschied übernehmen</translation>
    </message>
    <message>
        <source>Use First</source>
        <translation>Erste übernehmen</translation>
    </message>
    <message>
        <source>Use &amp;Second</source>
        <translation>&amp;Zweite übernehmen</translation>
    </message>
    <message>
        <source>Take the second file&apos;s lines of the current conflict or difference</source>
        <translation>Die Zeilen der zweiten Datei im aktuellen Konflikt oder Unterschied übernehmen</translation>
    </message>
    <message>
        <source>Use Second</source>
        <translation>Zweite übernehmen</translation>
    </message>
    <message>
        <source>Use &amp;Both</source>
        <translation>Bei&amp;de übernehmen</translation>
    </message>
    <message>
        <source>Take both files&apos; lines of the current conflict or difference, the first file&apos;s first</source>
        <translation>Die Zeilen beider Dateien im aktuellen Konflikt oder Unterschied übernehmen, die der ersten Datei zuerst</translation>
    </message>
    <message>
        <source>Use Both</source>
        <translation>Beide übernehmen</translation>
    </message>
    <message>
        <source>Use Nei&amp;ther</source>
        <translation>Ke&amp;ine übernehmen</translation>
    </message>
    <message>
        <source>Take neither file&apos;s lines of the current conflict or difference</source>
        <translation>Im aktuellen Konflikt oder Unterschied die Zeilen keiner der beiden Dateien übernehmen</translation>
    </message>
    <message>
        <source>Use Neither</source>
        <translation>Keine übernehmen</translation>
    </message>
    <message>
        <source>&amp;Reload</source>
        <translation>&amp;Neu laden</translation>
    </message>
    <message>
        <source>Compare or merge the files again as they are now</source>
        <translation>Die Dateien in ihrem jetzigen Stand erneut vergleichen oder zusammenführen</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Neu laden</translation>
    </message>
    <message>
        <source>&amp;Properties...</source>
        <translation>Ei&amp;genschaften...</translation>
    </message>
    <message>
        <source>Display the property sheets</source>
        <translation>Die Eigenschaftsseiten anzeigen</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>&amp;Index</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>List Help topics</source>
        <translation>Die Hilfethemen auflisten</translation>
    </message>
    <message>
        <source>&amp;About tolvane...</source>
        <translation>Ü&amp;ber tolvane...</translation>
    </message>
    <message>
        <source>Display program information, version number and copyright</source>
        <translation>Programminformationen, Versionsnummer und Copyright anzeigen</translation>
    </message>
    <message>
        <source>&amp;Save Edits</source>
        <translation>Änderungen &amp;speichern</translation>
    </message>
    <message>
        <source>Replace selection with edited text</source>
        <translation>Die Auswahl durch den bearbeiteten Text ersetzen</translation>
    </message>
    <message>
        <source>Save Edits</source>
        <translation>Änderungen speichern</translation>
    </message>
    <message>
        <source>&amp;Discard Edits</source>
        <translation>Änderungen &amp;verwerfen</translation>
    </message>
    <message>
        <source>Discard any edits to selected text</source>
        <translation>Alle Änderungen am ausgewählten Text verwerfen</translation>
    </message>
    <message>
        <source>Discard Edits</source>
        <translation>Änderungen verwerfen</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>Copy &amp;Annotated</source>
        <translation>Mit Symbolen k&amp;opieren</translation>
    </message>
    <message>
        <source>Copy the selected lines with their origin and kind symbols</source>
        <translation>Die ausgewählten Zeilen mit ihren Symbolen für Herkunft und Art kopieren</translation>
    </message>
    <message>
        <source>Copy as &amp;Patch</source>
        <translation>Als &amp;Patch kopieren</translation>
    </message>
    <message>
        <source>Copy the selected lines as a hunk of the unified diff</source>
        <translation>Die ausgewählten Zeilen als Abschnitt (Hunk) eines Unified Diffs kopieren</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Suchen...</translation>
    </message>
    <message>
        <source>Find a line holding some text</source>
        <translation>Eine Zeile suchen, die einen Text enthält</translation>
    </message>
    <message>
        <source>Find &amp;Next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>Find the next line holding the text</source>
        <translation>Die nächste Zeile suchen, die den Text enthält</translation>
    </message>
    <message>
        <source>Find Pre&amp;vious</source>
        <translation>Rückwärts s&amp;uchen</translation>
    </message>
    <message>
        <source>Find the previous line holding the text</source>
        <translation>Die vorherige Zeile suchen, die den Text enthält</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Copy the selection and put it on the Clipboard</source>
        <translation>Die Auswahl kopieren und in die Zwischenablage legen</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>Undo the last action</source>
        <translation>Die letzte Aktion rückgängig machen</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>Wieder&amp;herstellen</translation>
    </message>
    <message>
        <source>Redo the previously undone action</source>
        <translation>Die zuletzt rückgängig gemachte Aktion wiederherstellen</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>Cut the selection and put it on the Clipboard</source>
        <translation>Die Auswahl ausschneiden und in die Zwischenablage legen</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>Insert Clipboard contents</source>
        <translation>Den Inhalt der Zwischenablage einfügen</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>Create a new document</source>
        <translation>Ein neues Dokument anlegen</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>Open an existing document</source>
        <translation>Ein vorhandenes Dokument öffnen</translation>
    </message>
    <message>
        <source>Next Pane</source>
        <translation>Nächster Bereich</translation>
    </message>
    <message>
        <source>Switch to the next window pane</source>
        <translation>Zum nächsten Fensterbereich wechseln</translation>
    </message>
    <message>
        <source>Previous Pane</source>
        <translation>Vorheriger Bereich</translation>
    </message>
    <message>
        <source>Switch back to the previous window pane</source>
        <translation>Zum vorherigen Fensterbereich zurückwechseln</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Operations</source>
        <translation>&amp;Operationen</translation>
    </message>
    <message>
        <source>&amp;Special</source>
        <translation>&amp;Spezial</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>New &amp;Tab</source>
        <translation>Neuer &amp;Tab</translation>
    </message>
    <message>
        <source>Open an empty tab for another comparison</source>
        <translation>Einen leeren Tab für einen weiteren Vergleich öffnen</translation>
    </message>
    <message>
        <source>&amp;Close Tab</source>
        <translation>Tab s&amp;chließen</translation>
    </message>
    <message>
        <source>Close the current tab; prompts to save it</source>
        <translation>Den aktuellen Tab schließen; fragt, ob er gespeichert werden soll</translation>
    </message>
    <message>
        <source>Next Tab</source>
        <translation>Nächster Tab</translation>
    </message>
    <message>
        <source>Switch to the next tab</source>
        <translation>Zum nächsten Tab wechseln</translation>
    </message>
    <message>
        <source>Previous Tab</source>
        <translation>Vorheriger Tab</translation>
    </message>
    <message>
        <source>Switch back to the previous tab</source>
        <translation>Zum vorherigen Tab zurückwechseln</translation>
    </message>
</context>
<context>
    <name>tolvane::CAboutBox</name>
    <message>
        <source>About Tolvane</source>
        <translation>Über Tolvane</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Text comparison and three-way merge for Linux desktops</source>
        <translation>Textvergleich und Drei-Wege-Zusammenführung für Linux-Desktops</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>tolvane::CDiffFilesDlg</name>
    <message>
        <source>Select Files for Diff</source>
        <translation>Dateien zum Vergleichen wählen</translation>
    </message>
    <message>
        <source>First File: </source>
        <translation>Erste Datei: </translation>
    </message>
    <message>
        <source>Second File: </source>
        <translation>Zweite Datei: </translation>
    </message>
</context>
<context>
    <name>tolvane::CMainFrame</name>
    <message>
        <source>Toolbar</source>
        <translation>Werkzeugleiste</translation>
    </message>
    <message>
        <source>Results Bar</source>
        <translation>Ergebnisleiste</translation>
    </message>
    <message>
        <source>Failed to launch help.</source>
        <translation>Die Hilfe konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Tolvane Help</source>
        <translation>Tolvane-Hilfe</translation>
    </message>
    <message>
        <source>Illegal drag and drop operation.
Only 2 (diff) or 3 (merge) files are permitted</source>
        <translation>Ungültiges Ziehen und Ablegen.
Nur 2 (Vergleich) oder 3 (Zusammenführung) Dateien sind erlaubt</translation>
    </message>
</context>
<context>
    <name>tolvane::CMergeFilesDlg</name>
    <message>
        <source>Select Files for Merge</source>
        <translation>Dateien zum Zusammenführen wählen</translation>
    </message>
    <message>
        <source>Predecessor: </source>
        <translation>Vorgänger: </translation>
    </message>
    <message>
        <source>First File: </source>
        <translation>Erste Datei: </translation>
    </message>
    <message>
        <source>Second File: </source>
        <translation>Zweite Datei: </translation>
    </message>
</context>
<context>
    <name>tolvane::CMyPropertyPage1</name>
    <message>
        <source>background:</source>
        <translation>Hintergrund:</translation>
    </message>
    <message>
        <source>normal text:</source>
        <translation>normaler Text:</translation>
    </message>
    <message>
        <source>excluded text:</source>
        <translation>ausgeschlossener Text:</translation>
    </message>
    <message>
        <source>first/deleted text:</source>
        <translation>erste/gelöscht:</translation>
    </message>
    <message>
        <source>second/added text:</source>
        <translation>zweite/hinzugefügt:</translation>
    </message>
    <message>
        <source>both/changed text:</source>
        <translation>beide/geändert:</translation>
    </message>
    <message>
        <source>changed-to text:</source>
        <translation>geändert zu:</translation>
    </message>
    <message>
        <source>edited text:</source>
        <translation>bearbeiteter Text:</translation>
    </message>
    <message>
        <source>selected text:</source>
        <translation>ausgewählter Text:</translation>
    </message>
    <message>
        <source>Choose...</source>
        <translation>Wählen...</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schrift</translation>
    </message>
    <message>
        <source>Name: </source>
        <translation>Name: </translation>
    </message>
    <message>
        <source>Size: </source>
        <translation>Größe: </translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Farben</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Sonstige</translation>
    </message>
    <message>
        <source>(click on color to change)</source>
        <translation>(zum Ändern auf eine Farbe klicken)</translation>
    </message>
</context>
<context>
    <name>tolvane::CMyPropertyPage2</name>
    <message>
        <source>Highlight changes within lines:</source>
        <translation>Änderungen innerhalb von Zeilen hervorheben:</translation>
    </message>
    <message>
        <source>Work harder (but slower):</source>
        <translation>Gründlicher suchen (aber langsamer):</translation>
    </message>
    <message>
        <source>Ignore leading/trailing whitespace:</source>
        <translation>Leerraum am Zeilenanfang und -ende ignorieren:</translation>
    </message>
    <message>
        <source>Ignore embedded whitespace:</source>
        <translation>Leerraum innerhalb der Zeilen ignorieren:</translation>
    </message>
    <message>
        <source>Ignore character case differences:</source>
        <translation>Groß-/Kleinschreibung ignorieren:</translation>
    </message>
    <message>
        <source>Misc</source>
        <translation>Verschiedenes</translation>
    </message>
    <message>
        <source>Tab Spacing: </source>
        <translation>Tabulatorweite: </translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Höhe:</translation>
    </message>
    <message>
        <source> Width:</source>
        <translation> Breite:</translation>
    </message>
    <message>
        <source>Window Size: </source>
        <translation>Fenstergröße: </translation>
    </message>
    <message>
        <source>Temp Directory: </source>
        <translation>Temporärer Ordner: </translation>
    </message>
    <message>
        <source>Diff Engine</source>
        <translation>Vergleichsverfahren</translation>
    </message>
    <message>
        <source>Line Window: </source>
        <translation>Zeilenfenster: </translation>
    </message>
    <message>
        <source>Please enter an integer.</source>
        <translation>Bitte eine ganze Zahl eingeben.</translation>
    </message>
    <message>
        <source>Open new comparisons in a tab of their own:</source>
        <translation>Neue Vergleiche in einem eigenen Tab öffnen:</translation>
    </message>
</context>
<context>
    <name>tolvane::CMyPropertySheet</name>
    <message>
        <source>Property Sheet</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>Font and Colors</source>
        <translation>Schrift und Farben</translation>
    </message>
    <message>
        <source>Diff/Merge Settings</source>
        <translation>Vergleich/Zusammenführung</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
</context>
<context>
    <name>tolvane::CSaveResultDialog</name>
    <message>
        <source>Save Diff/Merge Result</source>
        <translation>Ergebnis speichern</translation>
    </message>
    <message>
        <source>Plain text (normal)</source>
        <translation>Reiner Text (normal)</translation>
    </message>
    <message>
        <source>C Preprocessor (CPP) IFDEF format:</source>
        <translation>C-Präprozessor-Form (CPP, IFDEF):</translation>
    </message>
    <message>
        <source>Annotated text (with diff/merge margin symbols)</source>
        <translation>Annotierter Text (mit den Randsymbolen)</translation>
    </message>
    <message>
        <source>Unified diff</source>
        <translation>Unified Diff</translation>
    </message>
    <message>
        <source>Select...</source>
        <translation>Wählen...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>File name:</source>
        <translation>Dateiname:</translation>
    </message>
    <message>
        <source>Output mode:</source>
        <translation>Ausgabeform:</translation>
    </message>
    <message>
        <source>ifdef symbol:</source>
        <translation>ifdef-Symbol:</translation>
    </message>
    <message>
        <source>%1 already exists. Replace it?</source>
        <translation>%1 existiert bereits. Ersetzen?</translation>
    </message>
    <message>
        <source>Conflict markers, as git writes them:</source>
        <translation>Konfliktmarker, wie git sie schreibt:</translation>
    </message>
</context>
<context>
    <name>tolvane::CTolvaneView</name>
    <message>
        <source>output</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>conflict %1 of %2</source>
        <translation>Konflikt %1 von %2</translation>
    </message>
    <message>
        <source>difference %1 of %2</source>
        <translation>Unterschied %1 von %2</translation>
    </message>
</context>
<context>
    <name>tolvane::ColorSampleButton</name>
    <message>
        <source>Sample Text</source>
        <translation>Beispieltext</translation>
    </message>
</context>
<context>
    <name>tolvane::ComparisonPane</name>
    <message>
        <source>New Tab</source>
        <translation>Neuer Tab</translation>
    </message>
    <message>
        <source>Keep the edits to the selected lines?</source>
        <translation>Die Änderungen an den ausgewählten Zeilen übernehmen?</translation>
    </message>
</context>
<context>
    <name>tolvane::FileSelectionDialog</name>
    <message>
        <source>Any (*);;C Source (*.c);;C++ Source (*.cpp);;C/C++ header (*.h)</source>
        <translation>Alle (*);;C-Quelltext (*.c);;C++-Quelltext (*.cpp);;C/C++-Header (*.h)</translation>
    </message>
    <message>
        <source>Ignore Leading/Trailing Whitespace</source>
        <translation>Leerraum am Zeilenanfang und -ende ignorieren</translation>
    </message>
    <message>
        <source>Ignore Embedded Whitespace</source>
        <translation>Leerraum innerhalb der Zeilen ignorieren</translation>
    </message>
    <message>
        <source>Ignore Character Case Differences</source>
        <translation>Groß-/Kleinschreibung ignorieren</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
</context>
<context>
    <name>tolvane::FindBar</name>
    <message>
        <source>Match case</source>
        <translation>Groß-/Kleinschreibung beachten</translation>
    </message>
    <message>
        <source>Whole words</source>
        <translation>Ganze Wörter</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Find:</source>
        <translation>Suchen:</translation>
    </message>
    <message>
        <source>Went on from the top</source>
        <translation>Vom Anfang an weitergesucht</translation>
    </message>
    <message>
        <source>Went on from the bottom</source>
        <translation>Vom Ende an weitergesucht</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Nicht gefunden</translation>
    </message>
</context>
<context>
    <name>tolvane::FolderPane</name>
    <message>
        <source>Base</source>
        <translation>Basis</translation>
    </message>
    <message>
        <source>First</source>
        <translation>Erster</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>Zweiter</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Show &amp;Same Entries</source>
        <translation>&amp;Gleiche Einträge zeigen</translation>
    </message>
    <message>
        <source>&amp;Next Difference</source>
        <translation>&amp;Nächster Unterschied</translation>
    </message>
    <message>
        <source>&amp;Previous Difference</source>
        <translation>&amp;Vorheriger Unterschied</translation>
    </message>
    <message>
        <source>&amp;Rescan</source>
        <translation>Neu &amp;einlesen</translation>
    </message>
    <message>
        <source>%1 entries</source>
        <translation>%1 Einträge</translation>
    </message>
    <message>
        <source>Cancelled: %1 of %2 entries compared</source>
        <translation>Abgebrochen: %1 von %2 Einträgen verglichen</translation>
    </message>
    <message>
        <source>Comparing: %1 of %2 entries</source>
        <translation>Wird verglichen: %1 von %2 Einträgen</translation>
    </message>
    <message>
        <source>merge of %1 and %2</source>
        <translation>Zusammenführung von %1 und %2</translation>
    </message>
    <message>
        <source>%1 vs %2</source>
        <translation>%1 vs. %2</translation>
    </message>
</context>
<context>
    <name>tolvane::FolderStatusBar</name>
    <message>
        <source>Show only these entries; click again to show all</source>
        <translation>Nur diese Einträge zeigen; erneut klicken, um alle zu zeigen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>tolvane::FolderTreeModel</name>
    <message>
        <source>Base</source>
        <translation>Basis</translation>
    </message>
    <message>
        <source>First</source>
        <translation>Erster</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>Zweiter</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>%1 size</source>
        <translation>Größe (%1)</translation>
    </message>
    <message>
        <source>%1 modified</source>
        <translation>Änderungszeit (%1)</translation>
    </message>
</context>
<context>
    <name>tolvane::FontChooser</name>
    <message>
        <source>Font</source>
        <translation>Schrift</translation>
    </message>
</context>
<context>
    <name>tolvane::HostTexts</name>
    <message>
        <source>Loading first file</source>
        <translation>Erste Datei wird geladen</translation>
    </message>
    <message>
        <source>Loading second file</source>
        <translation>Zweite Datei wird geladen</translation>
    </message>
    <message>
        <source>Analyzing first file</source>
        <translation>Erste Datei wird analysiert</translation>
    </message>
    <message>
        <source>Analyzing second file</source>
        <translation>Zweite Datei wird analysiert</translation>
    </message>
    <message>
        <source>Finding common lines</source>
        <translation>Gemeinsame Zeilen werden gesucht</translation>
    </message>
    <message>
        <source>Generating output</source>
        <translation>Ausgabe wird erzeugt</translation>
    </message>
    <message>
        <source>Displaying diffs</source>
        <translation>Unterschiede werden angezeigt</translation>
    </message>
    <message>
        <source>Displaying merged text</source>
        <translation>Zusammengeführter Text wird angezeigt</translation>
    </message>
    <message>
        <source>First file name (%1) does not exist</source>
        <translation>Die erste Datei (%1) existiert nicht</translation>
    </message>
    <message>
        <source>Second file name (%1) does not exist</source>
        <translation>Die zweite Datei (%1) existiert nicht</translation>
    </message>
    <message>
        <source>Predecessor file name (%1) does not exist</source>
        <translation>Die Vorgängerdatei (%1) existiert nicht</translation>
    </message>
    <message>
        <source>Unable to open file %1 (%2)</source>
        <translation>Datei %1 kann nicht geöffnet werden (%2)</translation>
    </message>
    <message>
        <source>Unable to read file %1 (%2)</source>
        <translation>Datei %1 kann nicht gelesen werden (%2)</translation>
    </message>
    <message>
        <source>Unable to compare file %1: it holds a NUL byte (binary data?)</source>
        <translation>Datei %1 kann nicht verglichen werden: Sie enthält ein NUL-Byte (Binärdaten?)</translation>
    </message>
    <message>
        <source>Unable to compare file %1: it is not valid UTF-16 (an odd number of bytes)</source>
        <translation>Datei %1 kann nicht verglichen werden: Sie ist kein gültiges UTF-16 (eine ungerade Anzahl von Bytes)</translation>
    </message>
    <message>
        <source>Unable to compare file %1: it has too many lines</source>
        <translation>Datei %1 kann nicht verglichen werden: Sie hat zu viele Zeilen</translation>
    </message>
    <message>
        <source>Diff failed</source>
        <translation>Vergleich fehlgeschlagen</translation>
    </message>
    <message>
        <source>Merge failed</source>
        <translation>Zusammenführung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Diff Cancelled</source>
        <translation>Vergleich abgebrochen</translation>
    </message>
    <message>
        <source>Merge Cancelled</source>
        <translation>Zusammenführung abgebrochen</translation>
    </message>
    <message>
        <source>Not enough memory to compare %1 and %2</source>
        <translation>Nicht genug Speicher, um %1 und %2 zu vergleichen</translation>
    </message>
    <message>
        <source>Not enough memory to merge %1 and %2 from %3</source>
        <translation>Nicht genug Speicher, um %1 und %2 aus %3 zusammenzuführen</translation>
    </message>
    <message>
        <source>Unable to set selected font</source>
        <translation>Die gewählte Schrift kann nicht eingestellt werden</translation>
    </message>
    <message>
        <source>Unable to open output file %1 (%2)</source>
        <translation>Ausgabedatei %1 kann nicht geöffnet werden (%2)</translation>
    </message>
    <message>
        <source>Unable to write output file %1 (%2)</source>
        <translation>Ausgabedatei %1 kann nicht geschrieben werden (%2)</translation>
    </message>
    <message>
        <source>Not enough memory to write output file %1</source>
        <translation>Nicht genug Speicher, um die Ausgabedatei %1 zu schreiben</translation>
    </message>
    <message>
        <source>Unified diff output needs two files or two folders, not three</source>
        <translation>Ein Unified Diff braucht zwei Dateien oder zwei Ordner, nicht drei</translation>
    </message>
    <message>
        <source>Edited lines replaced lines of the first file: the result has no unified diff</source>
        <translation>Bearbeitete Zeilen haben Zeilen der ersten Datei ersetzt: Für das Ergebnis gibt es keinen Unified Diff</translation>
    </message>
    <message>
        <source>Save comparison output?</source>
        <translation>Vergleichsergebnis speichern?</translation>
    </message>
    <message>
        <source>Save merge output?</source>
        <translation>Ergebnis der Zusammenführung speichern?</translation>
    </message>
    <message>
        <source>Save comparison output to %1?</source>
        <translation>Vergleichsergebnis in %1 speichern?</translation>
    </message>
    <message>
        <source>Save merge output to %1?</source>
        <translation>Ergebnis der Zusammenführung in %1 speichern?</translation>
    </message>
    <message numerus="yes">
        <source>%n conflict(s) are still unresolved.</source>
        <translation>
            <numerusform>%n Konflikt ist noch ungelöst.</numerusform>
            <numerusform>%n Konflikte sind noch ungelöst.</numerusform>
        </translation>
    </message>
    <message>
        <source>Illegal command line option: %1</source>
        <translation>Unzulässige Option auf der Befehlszeile: %1</translation>
    </message>
    <message>
        <source>Too many file names on command line</source>
        <translation>Zu viele Dateinamen auf der Befehlszeile</translation>
    </message>
    <message>
        <source>Too few file names on command line, at least 2 required</source>
        <translation>Zu wenige Dateinamen auf der Befehlszeile, mindestens 2 sind nötig</translation>
    </message>
    <message>
        <source>Too many labels on command line</source>
        <translation>Zu viele Beschriftungen (--label) auf der Befehlszeile</translation>
    </message>
    <message>
        <source>Illegal conflict style: %1</source>
        <translation>Unzulässige Konfliktdarstellung: %1</translation>
    </message>
    <message>
        <source>Illegal marker size: %1</source>
        <translation>Unzulässige Markerlänge: %1</translation>
    </message>
    <message>
        <source>File name (%1) does not exist</source>
        <translation>Die Datei (%1) existiert nicht</translation>
    </message>
    <message>
        <source>Must specify a symbol for ifdef output</source>
        <translation>Für die ifdef-Ausgabe muss ein Symbol angegeben werden</translation>
    </message>
    <message>
        <source>Must specify three files for marker output</source>
        <translation>Für die Ausgabe mit Konfliktmarkern müssen drei Dateien angegeben werden</translation>
    </message>
    <message>
        <source>Unable to read file %1 (it changed while it was compared)</source>
        <translation>Datei %1 kann nicht gelesen werden (sie wurde während des Vergleichs geändert)</translation>
    </message>
    <message>
        <source>Unable to compare file %1: the files have more than %2 lines together</source>
        <translation>Datei %1 kann nicht verglichen werden: Die Dateien haben zusammen mehr als %2 Zeilen</translation>
    </message>
    <message>
        <source>Unable to open file %1 (not a regular file)</source>
        <translation>Datei %1 kann nicht geöffnet werden (keine reguläre Datei)</translation>
    </message>
    <message>
        <source>Unable to read %1 (a link to nothing)</source>
        <translation>%1 kann nicht gelesen werden (ein Link ohne Ziel)</translation>
    </message>
    <message>
        <source>Unable to read %1 (it leads back to a folder that holds it)</source>
        <translation>%1 kann nicht gelesen werden (er führt zurück in einen Ordner, der ihn enthält)</translation>
    </message>
    <message>
        <source>Unable to read folder %1 (Not a directory)</source>
        <translation>Ordner %1 kann nicht gelesen werden (kein Ordner)</translation>
    </message>
    <message>
        <source>Unable to read folder %1 (%2)</source>
        <translation>Ordner %1 kann nicht gelesen werden (%2)</translation>
    </message>
    <message>
        <source>Unable to read %1 (%2)</source>
        <translation>%1 kann nicht gelesen werden (%2)</translation>
    </message>
    <message>
        <source>Unable to compare folder %1 with file %2: name folders only, or files only</source>
        <translation>Ordner %1 kann nicht mit Datei %2 verglichen werden: Nur Ordner oder nur Dateien angeben</translation>
    </message>
    <message>
        <source>No conflict markers in %1</source>
        <translation>Keine Konfliktmarker in %1</translation>
    </message>
    <message>
        <source>Misplaced conflict marker at line %1 of %2</source>
        <translation>Konfliktmarker an falscher Stelle: %2, Zeile %1</translation>
    </message>
    <message>
        <source>Unclosed conflict marker at line %1 of %2</source>
        <translation>Nicht geschlossener Konfliktmarker: %2, Zeile %1</translation>
    </message>
</context>
<context>
    <name>tolvane::PrintCommands</name>
    <message>
        <source>Printing...</source>
        <translation>Wird gedruckt...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Printing</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Printing page %1 of %2</source>
        <translation>Seite %1 von %2 wird gedruckt</translation>
    </message>
</context>
<context>
    <name>tolvane::ProgressDialog</name>
    <message>
        <source>Diff Progress</source>
        <translation>Fortschritt des Vergleichs</translation>
    </message>
    <message>
        <source>Merge Progress</source>
        <translation>Fortschritt der Zusammenführung</translation>
    </message>
    <message>
        <source>dialog caption</source>
        <translation>Dialogtitel</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>%1%</source>
        <extracomment>The percentage of the run done.</extracomment>
        <translation>%1 %</translation>
    </message>
</context>
<context>
    <name>tolvane::QtHost</name>
    <message>
        <source>Save with Markers</source>
        <translation>Mit Markern speichern</translation>
    </message>
    <message>
        <source>Save as Shown</source>
        <translation>Wie angezeigt speichern</translation>
    </message>
</context>
<context>
    <name>tolvane::RecentMenu</name>
    <message>
        <source>Merge</source>
        <translation>Zusammenführung</translation>
    </message>
    <message>
        <source>Diff</source>
        <translation>Vergleich</translation>
    </message>
    <message>
        <source>Merge %1</source>
        <translation>%1 zusammenführen</translation>
    </message>
    <message>
        <source>Compare %1</source>
        <translation>%1 vergleichen</translation>
    </message>
</context>
<context>
    <name>tolvane::ReloadBar</name>
    <message>
        <source>Reload</source>
        <translation>Neu laden</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>%1 was deleted from disk.</source>
        <translation>%1 wurde auf dem Datenträger gelöscht.</translation>
    </message>
    <message>
        <source>%1 changed on disk. Reload?</source>
        <translation>%1 wurde auf dem Datenträger geändert. Neu laden?</translation>
    </message>
</context>
<context>
    <name>tolvane::ResultPrinter</name>
    <message>
        <source>TOLVANE: %1 vs %2   Page %3 of %4</source>
        <translation>TOLVANE: %1 vs. %2   Seite %3 von %4</translation>
    </message>
</context>
<context>
    <name>tolvane::ResultsBar</name>
    <message>
        <source>N/A</source>
        <translation>n. v.</translation>
    </message>
    <message>
        <source>First File:</source>
        <translation>Erste Datei:</translation>
    </message>
    <message>
        <source>Predecessor:</source>
        <translation>Vorgänger:</translation>
    </message>
    <message>
        <source>Second File:</source>
        <translation>Zweite Datei:</translation>
    </message>
    <message>
        <source>Differences:</source>
        <translation>Unterschiede:</translation>
    </message>
    <message>
        <source>Conflicts:</source>
        <translation>Konflikte:</translation>
    </message>
    <message>
        <source>Lines:</source>
        <translation>Zeilen:</translation>
    </message>
    <message>
        <source>Unresolved:</source>
        <translation>Ungelöst:</translation>
    </message>
    <message>
        <source>Legend:  &lt;: first file   &gt;: second file   =: both files   -: deletion   +: addition   c: change-from   C: change-to </source>
        <translation>Legende:  &lt;: erste Datei   &gt;: zweite Datei   =: beide Dateien   -: gelöscht   +: hinzugefügt   c: geändert von   C: geändert zu </translation>
    </message>
</context>
<context>
    <name>tolvane::StatusPanes</name>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>CAP</source>
        <translation>UF</translation>
    </message>
    <message>
        <source>NUM</source>
        <translation>NUM</translation>
    </message>
    <message>
        <source>SCRL</source>
        <translation>RF</translation>
    </message>
    <message>
        <source>predecessor %1</source>
        <translation>Vorgänger %1</translation>
    </message>
    <message>
        <source>first %1</source>
        <translation>erste %1</translation>
    </message>
    <message>
        <source>second %1</source>
        <translation>zweite %1</translation>
    </message>
    <message>
        <source>Line: edited</source>
        <translation>Zeile: bearbeitet</translation>
    </message>
    <message>
        <source>Line: %1</source>
        <translation>Zeile: %1</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>mixed</source>
        <translation>gemischt</translation>
    </message>
    <message>
        <source>predecessor</source>
        <translation>Vorgänger</translation>
    </message>
    <message>
        <source>first</source>
        <translation>erste</translation>
    </message>
    <message>
        <source>second</source>
        <translation>zweite</translation>
    </message>
    <message>
        <source>all files</source>
        <translation>alle Dateien</translation>
    </message>
</context>
<context>
    <name>tolvane::WindowTitle</name>
    <message>
        <source>merge of %1 and %2</source>
        <translation>Zusammenführung von %1 und %2</translation>
    </message>
    <message>
        <source>%1 vs %2</source>
        <translation>%1 vs. %2</translation>
    </message>
    <message>
        <source>merge in %1</source>
        <translation>Zusammenführung in %1</translation>
    </message>
</context>
</TS>
