// The JAM inspector's dialog: its template id and the ids of its controls, as the
// resource script's dialog 1300 names them.
#pragma once

#include <cstdint>

enum : uint16_t {
    IDD_JAM = 1300,  // the dialog, and its base-header group that holds the record
    IDC_JAM_SIGNATURE = 1301,
    IDC_JAM_CREATED = 1302,
    IDC_JAM_MOD_COUNTER = 1303,
    IDC_JAM_ACTIVE = 1304,
    IDC_JAM_PASSWORD = 1305,
    IDC_JAM_BASE_MSG = 1306,
    IDC_JAM_MSG_GROUP = 1310,
    IDC_JAM_MSG_SIGNATURE = 1311,
    IDC_JAM_REVISION = 1312,
    IDC_JAM_RESERVED = 1313,
    IDC_JAM_SUBFIELD_LEN = 1314,
    IDC_JAM_TIMES_READ = 1315,
    IDC_JAM_MSGID_CRC = 1316,
    IDC_JAM_REPLY_CRC = 1317,
    IDC_JAM_REPLY_TO = 1318,
    IDC_JAM_REPLY_FIRST = 1319,
    IDC_JAM_REPLY_NEXT = 1320,
    IDC_JAM_WRITTEN = 1321,
    IDC_JAM_RECEIVED = 1322,
    IDC_JAM_PROCESSED = 1323,
    IDC_JAM_MSG_NUM = 1324,
    IDC_JAM_ATTR = 1325,
    IDC_JAM_ATTR_TEXT = 1326,
    IDC_JAM_ATTR2 = 1327,
    IDC_JAM_TEXT_OFFSET = 1328,
    IDC_JAM_TEXT_LENGTH = 1329,
    IDC_JAM_MSG_PASSWORD = 1330,
    IDC_JAM_COST = 1331,
    IDC_JAM_SUBFIELDS = 1340,
    IDC_JAM_CLOSE = 1390,
    IDC_JAM_VIEW = 1391,
    IDC_JAM_DUMP = 1392,
    IDC_JAM_REFRESH = 1393,
    IDC_JAM_INDEX = 1394,
    IDC_JAM_NEXT = 1395,
    IDC_JAM_PREV = 1396,
    IDC_JAM_FIRST = 1397,
    IDC_JAM_LAST = 1398,
};
