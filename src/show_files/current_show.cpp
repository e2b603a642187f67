/*
 * Holds the one CurrentShow that menus, file routines and show share.
 */
#include "show_files/current_show.h"

namespace lanterna {

CurrentShow& current_show() {
    static CurrentShow show;
    return show;
}

}  // namespace lanterna
