// The rows of the frame benchmarks on Qt and on Win32: a brand row, then its
// models taken in turn from three of typical markup (bold, colours, links),
// in the demo form's columns (demo/form_description.h).
#pragma once

namespace corvane {

inline const char* const FrameBrand =
    "<B>Volkswagen</B>;;;;;;Germany;<A href=\"https://www.vw.com\">vw.com</A>";
inline const char* const FrameModels[] = {
    "Golf GTI;1984;169;4;230;<FONT color=\"clred\">31000</FONT>;;<B>yes</B>",
    "Polo 1.2;1198;51;3;69;14500;;yes",
    "<I>Passat</I> TDI;1968;103;4;140;<FONT color=\"clgreen\">28900</FONT>;;<U>no</U>",
};

}  // namespace corvane
