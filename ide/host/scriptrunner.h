#pragma once

// Runs a host script: one command a line, words split at blanks, "quoted
// words" kept whole, \" a quote of the word, # starts a comment. Every scenario runs offscreen or
// under a display the same way; modal dialogs are answered through the
// modal responder.
//
//   package load [internal] | package unload
//   drop CLASS                      the palette; the new component's name goes to $last
//   select NAME | delete (the Delete key on the form) | edit NAME
//   menu NAME                       the component's context menu; verb CAPTION chooses
//   inspect events|properties | setvalue NAME VALUE
//   event NAME | eventvalue NAME    double click on the event's name or value
//   tree TEXT                       selects the node in a design window's tree
//   answer yes|no|ok|cancel | file PATH | print
//   modal ... end                   the next modal form runs these commands
//   click NAME[.INDEX...] | key KEY [ctrl|shift]   in the innermost modal form
//   choose NAME                     the main window's menu item (mmiExit, mmiLoad...)
//   closebox WINDOW                 the window manager's close (close box, Alt+F4)
//   save FILE | load FILE | run FILE | deletemethod NAME
//   droplist FILE                   takes the method list out of a saved form
//   cut FILE N                      keeps the first N bytes of a file
//   remember VAR PROBE | assert PROBE OP VALUE (OP: == != contains !contains)
//   grab WINDOW FILE | settle
//   place WINDOW X Y W H            as a window manager places a window
// Probes: caption, title, apphandlers, modified, verbs, methods, shown,
// calls, events(NAME), document(NAME), designwindows, rows, value(NAME),
// chooser (the inspector's chosen entry, "Name:Class"), rowinfo (its row's
// name and type), valueeditor (read-only or editable),
// registrations, designclasses, exchangefiles, status, pagetext, pages,
// windows, components (the form's), exists(FILE), saved(FILE) (the
// components a saved form holds), ended (the main window closed and the
// program ends), lastmessage, runstatus (the Run window's status panels).
// $VAR and $last stand for their values.

#include <QString>
#include <QStringList>

namespace idehost {

class THostMainWindow;

// Runs the script against Main; 0 when every command ran and every
// assertion held, else 1 with the failures on stderr.
int RunScript(THostMainWindow& Main, const QString& FileName);
int RunScriptText(THostMainWindow& Main, const QStringList& Lines, const QString& Origin);

} // namespace idehost
