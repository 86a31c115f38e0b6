;; Reads a QIF file with GnuCash's own QIF reader, as its import assistant does before it shows
;; anything, and prints what it read, one line each, fields separated by TABs:
;;   READ <ok|warning|failure> <message>   what qif-file:read-file says of the file
;;   PARSE <field> <message or formats>    each complaint of qif-file:parse-fields; for the
;;                                         dates, the formats that fit every date when more than
;;                                         one does (GnuCash then asks the user)
;;   REPARSED <format>                     the dates read again in the format a user picks
;;   TRN <account> <date> <amount> <payee> <memo> <number>
;; A date as YYYY-MM-DD (or as written when no format was settled), an amount as -1234.50, nothing for
;; a field the transaction lacks, a TAB or backslash in a text as \t or \\.
;; Usage: guile GnucashQifRead.scm FILE.qif [FORMAT-A-USER-PICKS]
(use-modules (gnucash app-utils))
(use-modules (gnucash qif-import))
(use-modules (ice-9 format))

(define (escaped text)
  (cond ((not text) "")
        ((not (string? text)) (format #f "~a" text))
        (else (string-concatenate
               (map (lambda (c)
                      (case c ((#\tab) "\\t") ((#\\) "\\\\") (else (string c))))
                    (string->list text))))))

(define (date-text date)
  (if (and (list? date) (= (length date) 3))
      (format #f "~4,'0d-~2,'0d-~2,'0d" (caddr date) (cadr date) (car date))
      (escaped date)))

;; An amount in cents as -26.99 or 2950.00; any other number as Guile writes it (-2699/1000).
(define (amount-text amount)
  (let ((cents (and amount (exact? amount) (* amount 100))))
    (if (and cents (integer? cents))
        (format #f "~a~d.~2,'0d" (if (< cents 0) "-" "") (quotient (abs cents) 100)
                (remainder (abs cents) 100))
        (format #f "~a" (or amount "-")))))

(define (tabbed . fields)
  (display (string-join fields "\t"))
  (newline))

(define path (cadr (command-line)))
(define picked-format
  (if (> (length (command-line)) 2) (string->symbol (caddr (command-line))) #f))

(define file (make-qif-file))
(define read-result (qif-file:read-file file path (make-ticker-map) #f))
(cond ((null? read-result) (tabbed "READ" "ok" ""))
      ((and (pair? read-result) (car read-result))
       (tabbed "READ" "warning" (escaped (cadr read-result))))
      (else (tabbed "READ" "failure"
                    (escaped (if (pair? read-result) (cadr read-result) "exception")))))

(define parse-result (qif-file:parse-fields file #f))
(define date-ambiguous #f)
(when (pair? parse-result)
  (for-each (lambda (complaint)
              (let ((what (cdr complaint)))
                (if (and (eq? (car complaint) 'date) (list? what))
                    (begin
                      (set! date-ambiguous #t)
                      (tabbed "PARSE" "date" (string-join (map symbol->string what) " ")))
                    (tabbed "PARSE" (symbol->string (car complaint)) (escaped what)))))
            (reverse (cdr parse-result))))
(when (and date-ambiguous picked-format)
  (qif-file:reparse-dates file picked-format)
  (tabbed "REPARSED" (symbol->string picked-format)))

(for-each
 (lambda (xtn)
   (let ((split (car (qif-xtn:splits xtn))))
     (tabbed "TRN" (escaped (qif-xtn:from-acct xtn)) (date-text (qif-xtn:date xtn))
             (amount-text (qif-split:amount split)) (escaped (qif-xtn:payee xtn))
             (escaped (qif-split:memo split)) (escaped (qif-xtn:number xtn)))))
 (qif-file:xtns file))
