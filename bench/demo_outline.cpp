/*
 * Generates outline text in one pass, with a running count shared by both loops.
 */
#include "demo_outline.h"

#include <fstream>

namespace corvane {

bool WriteDemoOutline(const std::string& path, std::size_t lines) {
    std::ofstream file(path, std::ios::binary);
    std::size_t written = 0;
    for (std::size_t brand = 0; written < lines; ++brand) {
        file << "<B>Brand " << brand << "</B>;;;;;;Germany;<A href=\"https://www.example.com\">site</A>\n";
        ++written;
        // The count can stop mid-brand: 12 lines end with brand 1's first model.
        for (int model = 0; model < 9 && written < lines; ++model, ++written) {
            file << "\tModel " << model
                 << " GTI;1984;169;4;230;<FONT color=\"clred\">31000</FONT>;;<IMG src=\"idx:0\">\n";
        }
    }
    // Closing flushes the buffer, so a late write failure still reaches the result.
    file.close();
    return static_cast<bool>(file);
}

}  // namespace corvane
