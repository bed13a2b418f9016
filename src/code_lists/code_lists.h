#pragma once

// The code lists of the extra fields that a company defines for its document headers and lines, the forms
// of their entries, and the editor of a line's extra fields.

extern "C" {
/// The codes of the header's extra field 1; with the select request, its picker.
void TQJHEADER1();
/// The codes of the header's extra field 2; with the select request, its picker.
void TQJHEADER2();
/// The codes of the header's extra field 3; with the select request, its picker.
void TQJHEADER3();
/// The codes of the header's extra field 4; with the select request, its picker.
void TQJHEADER4();
/// The form of one code of the header's extra field 1.
void FQJHEADER();
/// The form of one code of the header's extra field 2.
void FQJHEADER2();
/// The form of one code of the header's extra field 3.
void FQJHEADER3();
/// The form of one code of the header's extra field 4.
void FQJHEADER4();

/// The codes of the line's extra text field 1; with the select request, its picker.
void TQJDETAIL1();
/// The codes of the line's extra text field 2; with the select request, its picker.
void TQJDETAIL2();
/// The codes of the line's extra text field 3; with the select request, its picker.
void TQJDETAIL3();
/// The codes of the line's extra text field 4; with the select request, its picker.
void TQJDETAIL4();
/// The form of one code of the line's extra text field 1.
void FQJDETAIL1();
/// The form of one code of the line's extra text field 2.
void FQJDETAIL2();
/// The form of one code of the line's extra text field 3.
void FQJDETAIL3();
/// The form of one code of the line's extra text field 4.
void FQJDETAIL4();

/// Edits the extra fields of the line in the line buffer that apply to the kind of document ("Shipment",
/// "Sales Return").
void FIN_EDITEXTRAFIELDS(const char* transactionKind);
}
