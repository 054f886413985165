// evtmessages.h -- the message codes of the program's events, named once.
//
// An event is a class (EVT_APPL, EVT_WIND, EVT_CTXT, EVT_SYST, eventmgr.h)
// and a message code from this list; the context manager hands most 'SYST'
// messages on to the tools under the same code, and gives the tools the
// messages of their own life ('OPEN', 'CALL', 'RTRN', 'EXIT'). The user
// events ('LBTN', 'KEYD', ...) are the event source's, named beside the
// classes in eventmgr.h.
#ifndef CORE_EVTMESSAGES_H
#define CORE_EVTMESSAGES_H

#include "geomkern/gk_types.h"

// ---- A tool's life, sent to its callback (never queued) -------------------------
constexpr FourCC EVM_OPEN = gkFourCC("OPEN");  // the context was pushed; also
                                                // ('APPL','OPEN'): the program opens
constexpr FourCC EVM_CALL = gkFourCC("CALL");  // the tool is suspended by a call
constexpr FourCC EVM_RTRN = gkFourCC("RTRN");  // a tool it called has ended
constexpr FourCC EVM_EXIT = gkFourCC("EXIT");  // the tool is ending

// ---- 'CTXT': the context stack --------------------------------------------------
constexpr FourCC EVM_CTXT = gkFourCC("CTXT");  // call a tool (protoSend)
constexpr FourCC EVM_PCCT = gkFourCC("PCCT");  // launch a tool, transparently
constexpr FourCC EVM_SCXT = gkFourCC("SCXT");  // switch the window's base tool
constexpr FourCC EVM_PCXT = gkFourCC("PCXT");  // the running tool returns
constexpr FourCC EVM_ECXT = gkFourCC("ECXT");  // end every context of the window

// ---- 'APPL': the application manager --------------------------------------------
constexpr FourCC EVM_ARGS = gkFourCC("ARGS");  // open the file named on the command line
constexpr FourCC EVM_EGRB = gkFourCC("EGRB");  // a grab plug-in has ended
// The start-up chain, in the order it is posted.
constexpr FourCC EVM_SIGN = gkFourCC("SIGn");
constexpr FourCC EVM_PATH = gkFourCC("PATH");
constexpr FourCC EVM_IFIL = gkFourCC("IFIL");
constexpr FourCC EVM_IPRF = gkFourCC("IPRF");
constexpr FourCC EVM_IMSG = gkFourCC("IMSG");
constexpr FourCC EVM_IMEN = gkFourCC("IMEN");
constexpr FourCC EVM_OABO = gkFourCC("OABO");
constexpr FourCC EVM_IGRF = gkFourCC("IGRF");
constexpr FourCC EVM_IDEV = gkFourCC("IDEV");  // also the first step of a new window
constexpr FourCC EVM_IBMP = gkFourCC("IBMP");
constexpr FourCC EVM_ICUR = gkFourCC("ICUR");
constexpr FourCC EVM_ITOO = gkFourCC("ITOO");
constexpr FourCC EVM_IIOF = gkFourCC("IIOF");
constexpr FourCC EVM_IEXT = gkFourCC("IEXT");
constexpr FourCC EVM_ITCL = gkFourCC("ITCL");
constexpr FourCC EVM_INTR = gkFourCC("INTR");
constexpr FourCC EVM_IWID = gkFourCC("IWID");
constexpr FourCC EVM_IDLG = gkFourCC("IDLG");
constexpr FourCC EVM_IHLP = gkFourCC("IHLP");
constexpr FourCC EVM_CABO = gkFourCC("CABO");

// ---- 'WIND': the window manager ---------------------------------------------------
// A new window's steps: view device (EVM_IDEV), view, colour table, decor, axes.
constexpr FourCC EVM_IVIE = gkFourCC("IVIE");
constexpr FourCC EVM_ILUT = gkFourCC("ILUT");
constexpr FourCC EVM_IDEC = gkFourCC("IDEC");
constexpr FourCC EVM_IAXE = gkFourCC("IAXE");
// A closing window's steps: decor, axes, colour table, view window, record.
constexpr FourCC EVM_FDEC = gkFourCC("FDEC");
constexpr FourCC EVM_FAXE = gkFourCC("FAXE");
constexpr FourCC EVM_FLUT = gkFourCC("FLUT");
constexpr FourCC EVM_CDEV = gkFourCC("CDEV");
constexpr FourCC EVM_RMVW = gkFourCC("RMVW");
constexpr FourCC EVM_RTRW = gkFourCC("RTRW");  // make the window left a moment ago current again
constexpr FourCC EVM_TABS = gkFourCC("TABS");  // toggle relative coordinates
constexpr FourCC EVM_TNUR = gkFourCC("TNUR");  // toggle NURBS mode

// ---- 'SYST': the program's own requests, most of them relayed to the tools ----------
constexpr FourCC EVM_QUIT = gkFourCC("QUIT");  // quit the program
constexpr FourCC EVM_INWD = gkFourCC("INWD");  // repaint the pending widget bars
constexpr FourCC EVM_TEMP = gkFourCC("temp");  // a marker in the queue; does nothing
constexpr FourCC EVM_NEWW = gkFourCC("NEWW");  // open a new document window
constexpr FourCC EVM_CHGW = gkFourCC("CHGW");  // make the window of that slot current
constexpr FourCC EVM_ESTP = gkFourCC("ESTP");  // stop stepping
constexpr FourCC EVM_CLOW = gkFourCC("CLOW");  // close the current window
constexpr FourCC EVM_RBEH = gkFourCC("RBEH");  // a window's view was resized
constexpr FourCC EVM_RESW = gkFourCC("RESW");  // resize the current window's view
constexpr FourCC EVM_RFRH = gkFourCC("RFRH");  // redraw the scene of the window of that slot
constexpr FourCC EVM_UPDT = gkFourCC("UPDT");  // redraw the current scene, then the tools'
constexpr FourCC EVM_PRST = gkFourCC("PRST");  // a print job starts
constexpr FourCC EVM_PRDO = gkFourCC("PRDO");  // print the scene
constexpr FourCC EVM_PREN = gkFourCC("PREN");  // the print job ends
constexpr FourCC EVM_MESG = gkFourCC("MESG");  // a command word for the top tool
constexpr FourCC EVM_MDLG = gkFourCC("MDLG");  // a dialog item was hit
constexpr FourCC EVM_EDLG = gkFourCC("EDLG");  // a modal dialog ended
constexpr FourCC EVM_ESHR = gkFourCC("ESHR");  // a modeless dialog ended
constexpr FourCC EVM_POPU = gkFourCC("POPU");  // a pop-up menu item was chosen
constexpr FourCC EVM_HELP = gkFourCC("HELP");  // the top tool lists its help items
constexpr FourCC EVM_LOOP = gkFourCC("LOOP");  // the idle tick

#endif
