// The entries of the CAPI 2.0 driver library (libcapi2032.so, known to the program as "CAPI2032.DLL"), with
// the semantics and info values of the CAPI 2.0 standard. Messages are CAPI 2.0 messages: an 8-byte header
// (total length, ApplID, command, subcommand, message number) and the parameters, little-endian, structs as a
// length byte and their content. On 64-bit systems data blocks travel through the 64-bit data pointer
// (Data64) of DATA_B3_REQ and DATA_B3_IND.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

#define CAPI_DRIVER_EXPORT __attribute__((visibility("default")))

CAPI_DRIVER_EXPORT unsigned CAPI_REGISTER(unsigned MessageBufferSize, unsigned maxLogicalConnection,
                                          unsigned maxBDataBlocks, unsigned maxBDataLen, unsigned *pApplID);
CAPI_DRIVER_EXPORT unsigned CAPI_RELEASE(unsigned ApplID);
// Takes the message at pCAPIMessage; never calls back into the application and never waits for a peer.
CAPI_DRIVER_EXPORT unsigned CAPI_PUT_MESSAGE(unsigned ApplID, void *pCAPIMessage);
// The next message of ApplID (0x1104 when there is none); the memory belongs to the driver and stays valid
// until the next CAPI_GET_MESSAGE of the same ApplID.
CAPI_DRIVER_EXPORT unsigned CAPI_GET_MESSAGE(unsigned ApplID, void **ppCAPIMessage);
// Blocks until a message for ApplID is waiting (0) or ApplID is released (0x1101).
CAPI_DRIVER_EXPORT unsigned CAPI_WAIT_FOR_SIGNAL(unsigned ApplID);
// 64 bytes: the manufacturer text, the version numbers, the serial number text (CtrlNr 0: of the driver).
CAPI_DRIVER_EXPORT void CAPI_GET_MANUFACTURER(char *SzBuffer);
CAPI_DRIVER_EXPORT unsigned CAPI_GET_VERSION(unsigned *pCAPIMajor, unsigned *pCAPIMinor, unsigned *pManufacturerMajor,
                                             unsigned *pManufacturerMinor);
CAPI_DRIVER_EXPORT unsigned CAPI_GET_SERIAL_NUMBER(char *SzBuffer);
// The 64-byte profile of controller CtrlNr; for controller 0 only the number of controllers (first word).
CAPI_DRIVER_EXPORT unsigned CAPI_GET_PROFILE(void *SzBuffer, unsigned CtrlNr);
CAPI_DRIVER_EXPORT unsigned CAPI_INSTALLED(void);

#ifdef __cplusplus
}
#endif
